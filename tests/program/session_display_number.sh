#!/usr/bin/env bash
# Two sessions started side by side with the same HALVRIN_DISPLAY_NUM, as ctest starts them when a caller has
# set it: each gets an X display of its own, and both hold theirs at the same time.
set -euo pipefail
session="$(dirname "$0")/../support/session.sh"
meeting=$(mktemp -d)
trap 'rm -rf "$meeting"' EXIT
number=99
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done

# Each writes its display, then waits until the other has written one too: at most 60 s, which only a
# session that never started reaches.
hold='echo "$DISPLAY" >"$1/$2"
deadline=$((SECONDS + 60))
until [ -e "$1/a" ] && [ -e "$1/b" ]; do [ "$SECONDS" -lt "$deadline" ] || exit 1; sleep 0.05; done'
HALVRIN_DISPLAY_NUM=$number "$session" --no-wm bash -c "$hold" _ "$meeting" a &
first=$!
HALVRIN_DISPLAY_NUM=$number "$session" --no-wm bash -c "$hold" _ "$meeting" b &
second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
if [ "$status" -ne 0 ]; then
    echo "FAIL: a session with HALVRIN_DISPLAY_NUM=$number found no display of its own"
    exit 1
fi
if [ "$(cat "$meeting/a")" = "$(cat "$meeting/b")" ]; then
    echo "FAIL: both sessions on display $(cat "$meeting/a")"
    exit 1
fi
echo "displays $(cat "$meeting/a") and $(cat "$meeting/b"), both asked for :$number first"
