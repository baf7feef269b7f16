#!/usr/bin/env bash
# Orca reading the page in Debian's Chromium: on the width slider, Right must be heard as the slider's new
# value in words and then the resistance in words, the resistance once. Run inside tests/support/session.sh
# --a11y with HALVRIN_WEB_DIR the built page.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/program/orca_session.sh
source "$here/../../tests/program/orca_session.sh"

# The page from a server of its own on a free port, as a visitor gets it (a page from disk loads otherwise).
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$HALVRIN_WEB_DIR" "$port" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break; sleep 0.1; done
# As root Chromium needs --no-sandbox. The renderer's accessibility on from the start, as a screen reader
# already running would have it.
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
chromium "${sandbox[@]}" --user-data-dir="$work/profile" --no-first-run --no-default-browser-check \
    --disable-gpu --force-renderer-accessibility --lang=en-US --window-size=640,480 \
    "http://127.0.0.1:$port/" >"$work/chromium.log" 2>&1 &
pids+=($!)

heard "Finished loading Halvrin 1.0" "the page loaded"
# Orca reads a page through once it has loaded, to its last element, the status region; a key pressed before
# that moves the focus unheard.
# (Orca 43 says "statusbar", Orca 48 "status bar".)
heard -E "status ?bar" "the page read through"
press Tab
heard "Copper thickness combo box" "the box, first in the tab order, with its name"
press Tab
heard "Trace width horizontal slider 20 mil, 0.50 millimetres" "width slider: its name and value in words"
press Right
heard_in_order "21 mil, 0.53 millimetres" "resistance 46.26 milliohm" "width slider: one step right"
# Once: the status region is given a line once the value settles, and never the same line twice.
sleep 2
again=$(first_after -F -- "resistance 46.26 milliohm")
if [ -n "$again" ]; then
    echo "FAIL: width slider: the resistance was heard twice:"
    said_since ""
    failed=$((failed + 1))
else
    echo "ok: the resistance heard once"
fi

if [ "$failed" -ne 0 ]; then
    echo "$failed failed"
    exit 1
fi
echo "all heard, 0 failed"
