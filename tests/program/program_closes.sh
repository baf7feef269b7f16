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
# unheard: like a user, press again while the window is still there (once it is gone, a press closes
# nothing, as no other window is open).
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    xdotool key --clearmodifiers alt+F4 2>/dev/null
    for _ in $(seq 20); do kill -0 "$HALVRIN_PID" 2>/dev/null || exit 0; sleep 0.05; done
done
echo "FAIL: still running a minute after the first Alt+F4"
exit 1
