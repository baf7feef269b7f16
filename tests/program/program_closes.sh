#!/usr/bin/env bash
# The real program on a virtual display with a window manager: the window appears with its caption, and
# closing it the way a user does (Alt+F4, the window manager's close) ends the program with status 0 (the
# session checks the status of a program that ended by itself).
set -u
if [ -z "${HALVRIN_SESSION:-}" ]; then
    "$(dirname "$0")/../support/session.sh" --program "$1" "$0" && echo "1 passed, 0 failed"
    exit
fi
# Openbox announces itself before it has grabbed its keys, so on a loaded machine a first press can go
# unheard: like a user, press again if the window is still there.
for _ in 1 2 3; do
    xdotool key --clearmodifiers alt+F4 2>/dev/null
    for _ in $(seq 60); do kill -0 "$HALVRIN_PID" 2>/dev/null || exit 0; sleep 0.05; done
done
echo "FAIL: still running after Alt+F4"
exit 1
