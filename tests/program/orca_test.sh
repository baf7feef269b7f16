#!/usr/bin/env bash
# Orca itself, hearing the program: keys played with xdotool, Orca's speech captured where the synthesizer
# would receive it (orca_session.sh), and after each kind of change (the box, the width slider, the length
# slider) the new resistance must be spoken in words, for a slider after its own new value. Run inside
# tests/support/session.sh.
set -uo pipefail
# shellcheck source=tests/program/orca_session.sh
source "$(dirname "$0")/orca_session.sh"

heard "Copper thickness" "the focused box is announced with its label"
orca_listening

# The box, by each way it changes: the list by arrow key, typing that completes, deleting to no entry.
press Down
heard "2 ounce, 70 micrometres, resistance 24.29 milliohm" "box: next entry by arrow key"
press ctrl+a 9
heard "9 ounce, 300 micrometres, resistance 5.67 milliohm" "box: typing completes an entry"
press BackSpace
heard "no matching copper weight, resistance 5.67 milliohm" "box: text that matches no entry"

press Tab
heard "Trace width 20 mil, 0.50 millimetres" "width slider: its name in words on focus"
press Right
heard_in_order 21 "21 mil, 0.53 millimetres, resistance 5.40 milliohm" "width slider: one step right"
press Page_Down
heard_in_order 19 "19 mil, 0.48 millimetres, resistance 5.96 milliohm" "width slider: a page left"

press Tab
heard "Trace length 50 millimetres" "length slider: its name in words on focus"
press Right
heard_in_order 51 "51 millimetres, resistance 6.08 milliohm" "length slider: one step right"
press End
heard_in_order 100 "100 millimetres, resistance 11.93 milliohm" "length slider: to its end"

press Tab
heard "resistance 11.93 milliohm" "the result field: its value in words on focus"

# Qt 6.8's AT-SPI bridge warns about every kind of event a screen reader asks for that it does not know
# ("Subscription string not handled"), a screenful for a user who started the program from a terminal. The
# program keeps that category quiet unless the user's own rules ask for it (tests/program/program_log_rules.sh).
if [ -n "${HALVRIN_PROGRAM_LOG:-}" ]; then
    if grep -qiE "qt\.accessibility\.atspi|subscription string not handled" "$HALVRIN_PROGRAM_LOG"; then
        echo "FAIL: Qt's AT-SPI bridge wrote to the program's standard error:"
        grep -iE "qt\.accessibility\.atspi|subscription string not handled" "$HALVRIN_PROGRAM_LOG" | head -n 5 |
            sed 's/^/    /'
        failed=$((failed + 1))
    else
        echo "ok: nothing from Qt's AT-SPI bridge on the program's standard error"
    fi
fi

if [ "$failed" -ne 0 ]; then
    echo "$failed failed"
    exit 1
fi
echo "all heard, 0 failed"
