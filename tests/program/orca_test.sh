#!/usr/bin/env bash
# Orca itself, hearing the program: keys played with xdotool, Orca's speech captured where the synthesizer
# would receive it (speech-dispatcher with a module that writes each utterance to a file, so no sound device
# is needed and none can block), and after each kind of change (the box, the width slider, the length
# slider) the new resistance must be spoken in words, for a slider after its own new value. Run inside
# tests/support/session.sh.
set -uo pipefail
work=$(mktemp -d)
spoken="$work/spoken.txt"
: >"$spoken"
pids=()
finish() {
    local pid
    # unshare ignores SIGTERM while it waits for Orca; killed, it takes Orca with it (--kill-child), and
    # Orca's namespace the speech server and its output module.
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ "${HALVRIN_ORCA_KEEP:-}" != "" ]; then cp -r "$spoken" "$work/orca-debug.txt" "$work/orca.out" "$work/speechd-log" "$HALVRIN_ORCA_KEEP/" 2>/dev/null; fi
    rm -rf "$work"
}
trap finish EXIT

# speech-dispatcher as Orca starts it (autospawn), but configured by this session's own
# XDG_CONFIG_HOME: one output module, which appends each utterance to $spoken as a line.
conf="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$conf/modules" "$work/speechd-log"
cat >"$conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speechd-log"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "en" "capture"
AudioOutputMethod "libao"
CONF
cat >"$conf/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $spoken"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
CONF

# Orca will not start while any other process of this user is named orca, anywhere on the machine (another
# session's Orca test, the screen reader of the desktop this runs on). It runs in a process namespace of its
# own, where it sees only itself and the speech server it starts, and which ends with it.
unshare --user --map-current-user --pid --fork --mount-proc --kill-child \
    orca --debug-file="$work/orca-debug.txt" >"$work/orca.out" 2>&1 &
pids+=($!)

# shellcheck source=tests/program/orca_heard.sh
source "$(dirname "$0")/orca_heard.sh"
press() { xdotool key --clearmodifiers "$@"; }

if ! heard "Screen reader on" "Orca started"; then
    echo "orca's output:"; tail -n 20 "$work/orca.out"
    exit 1
fi
heard "Copper thickness" "the focused box is announced with its label"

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
