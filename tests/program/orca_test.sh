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
any_alive() {
    local pid
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
    return 1
}
finish() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    # The speech server Orca spawned runs detached and wrote its process id here. Its output module goes
    # first, so that the server is still there to collect it.
    if pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null); then
        local module modules
        modules=$(ps -o pid= --ppid "$pid")
        for module in $modules; do kill "$module" 2>/dev/null; done
        # shellcheck disable=SC2086  # one process id a word
        for _ in $(seq 100); do any_alive $modules || break; sleep 0.05; done
        kill "$pid" 2>/dev/null
    fi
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

# Orca will not start while any other process of this user is named orca anywhere on the machine: it asks
# `pgrep -u UID -x orca`, though its message says "for this session". Another session's Orca test, or the
# screen reader of the desktop this runs on, would stop it. This session has no other Orca, so Orca is
# given a pgrep that says so; every other question goes to the real one.
mkdir "$work/bin"
cat >"$work/bin/pgrep" <<'SHIM'
#!/bin/sh
if [ "$#" -eq 4 ] && [ "$1" = -u ] && [ "$3" = -x ] && [ "$4" = orca ]; then exit 1; fi
exec /usr/bin/pgrep "$@"
SHIM
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" orca --debug-file="$work/orca-debug.txt" >"$work/orca.out" 2>&1 &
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
