# shellcheck shell=bash
# Orca started in this session with its speech captured, for a test that sources this inside
# tests/support/session.sh --a11y: speech-dispatcher with a module that writes each utterance to $spoken as a
# line (no sound device needed, none can block), the checks of orca_heard.sh, press KEYS... with xdotool, and
# everything ended when the test exits. Returns once Orca has said it is on; exits the test if it never does.
work=$(mktemp -d)
spoken="$work/spoken.txt"
: >"$spoken"
pids=()
any_alive() {
    local pid
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && return 0; done
    return 1
}
# Ends the processes given, politely first: Orca catches SIGTERM and then shuts down through the
# accessibility bus, which can spin for minutes at full CPU once the browser it was reading has gone. Whatever
# still runs after the grace period is killed, so no clean-up holds the run.
end_processes() {
    local pid grace=$((SECONDS + 5))
    for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
    while any_alive "$@" && [ "$SECONDS" -lt "$grace" ]; do sleep 0.1; done
    for pid in "$@"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}
finish() {
    local pid
    end_processes "${pids[@]}"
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
# An utterance is written at once and then takes $speech_seconds to "say", as a voice takes time. Orca reads
# a page through one utterance at a time, going on when the speech server says the last one has ended; its
# client library starts listening for that only once the server has answered the request, so an utterance
# that ends at once can end before anyone listens, and the reading stops there for good (seen under load).
speech_seconds="${speech_seconds:-0}"
cat >"$conf/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $spoken; sleep $speech_seconds"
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
source "$(dirname "${BASH_SOURCE[0]}")/orca_heard.sh"
press() { xdotool key --clearmodifiers "$@"; }

if ! heard "Screen reader on" "Orca started"; then
    echo "orca's output:"; tail -n 20 "$work/orca.out"
    exit 1
fi

# Orca speaks the focused control while it is still starting: only after that does it make its default
# script active and register its event listeners again, and a change made in between goes unheard (seen on
# Debian 13: a key pressed as soon as the focus was spoken, its change never said). A key is echoed only once
# Orca's event loop runs, which is after all that: a test hears Escape echoed (a key that changes nothing in
# the program) before its first real key.
# Waits until Orca has been idle for a second (its debug log unchanged): everything it was doing, a page it
# was reading included, is done. Bounded by $patience; a failure counts.
orca_quiet() {
    local size last="" still=0 deadline=$((SECONDS + patience))
    while [ "$SECONDS" -lt "$deadline" ]; do
        size=$(stat -c %s "$work/orca-debug.txt" 2>/dev/null || echo 0)
        if [ "$size" = "$last" ]; then
            still=$((still + 1))
            [ "$still" -lt 10 ] || return 0
        else
            still=0 last=$size
        fi
        sleep 0.1
    done
    echo "FAIL: Orca never fell quiet within $patience s"
    failed=$((failed + 1))
    return 1
}
orca_listening() {
    press Escape
    heard "escape" "Orca listens to keys"
}
