#!/usr/bin/env bash
# Without a display the program must say so in one line that points to xvfb-run, and exit non-zero
# by itself (no abort, no core dump): with no DISPLAY at all, and with one that nothing answers on.
set -u
program="$1"
failures=0

check() {
    local what="$1"
    shift
    local output status
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1)
    status=$?
    if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
        echo "FAIL ($what): exit status $status, wanted a plain failure"; failures=$((failures + 1))
    fi
    if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! grep -q 'xvfb-run' <<<"$output"; then
        echo "FAIL ($what): wanted one line mentioning xvfb-run, got:"; printf '%s\n' "$output"
        failures=$((failures + 1))
    fi
}

check "no DISPLAY" env -u DISPLAY
check "unreachable DISPLAY" env DISPLAY=:97531
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failures"
