#!/usr/bin/env bash
# The real program on a virtual display with a window manager: the window appears with its caption, and
# closing it the way a user does (Alt+F4, the window manager's close) ends the program with status 0.
set -u
program="$1"
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

xvfb-run --auto-servernum --server-args="-screen 0 640x480x24 -noreset" bash -c '
    program="$1"
    source "$2"
    start_program_window "$program" || { echo "FAIL: no window titled Halvrin 1.0"; exit 1; }
    pid=$program_pid
    wm=$wm_pid
    # Openbox announces itself before it has grabbed its keys, so on a loaded machine a first press can go
    # unheard: like a user, press again if the window is still there.
    for _ in 1 2 3; do
        xdotool key --clearmodifiers alt+F4 2>/dev/null
        for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.05; done
    done
    if kill -0 "$pid" 2>/dev/null; then echo "FAIL: still running after Alt+F4"; kill "$pid" "$wm"; exit 1; fi
    wait "$pid"; status=$?
    kill "$wm"
    if [ "$status" -ne 0 ]; then echo "FAIL: exit status $status"; exit 1; fi
    echo "1 passed, 0 failed"
' bash "$program" "$(dirname "$0")/../../scripts/x11-window.sh"
