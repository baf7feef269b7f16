#!/usr/bin/env bash
# Orca reading the page in Debian's Chromium: on the width slider, Right must be heard as the slider's new
# value in words and then the resistance in words, the resistance once; a current typed beside the
# calculator, its heating in words, once. Run inside tests/support/session.sh
# --a11y with HALVRIN_WEB_DIR the built page.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Each utterance takes a little time to say, so that Orca's reading of the whole page cannot stall on an
# utterance that ended before Orca was listening for its end (tests/program/orca_session.sh).
speech_seconds=0.2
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

# Orca presents the page once it has loaded, in one of two ways, both its own: it reads the page through, to
# its last element, the status region (Orca 43 says "statusbar", Orca 48 "status bar"); or, when Chromium
# reports the list's selection only after Orca has entered the document (as it does for any page with a
# list: seen with a bare page of a list and a slider), Orca 43 takes that as the focus moving into the list,
# presents the list and reads no further. Either way the list is presented with its name and value.
heard -E "Finished loading Halvrin 1.0|Copper thickness combo box" "the page presented on load"
if grep -q -F "Finished loading Halvrin 1.0" "$spoken"; then
    heard -E "status ?bar" "the page read through"
else
    echo "ok: Orca went into the list as the page loaded (its handling of a list's selection on load)"
fi
# The keys wait until Orca has done with the page: a key pressed while it is still reading interrupts the
# reading, and Orca 43 then treats the next focus as part of it (no focus mode on the slider: its arrow keys
# would move Orca's caret, not the slider).
orca_quiet
orca_listening
# The first Tab takes the browser's focus from the document to the list (Orca says nothing new where it is
# there already); the list must have been heard with its name by then.
press Tab
orca_quiet
if [ -z "$(grep -n -F "Copper thickness combo box" "$spoken" | head -n 1)" ]; then
    echo "FAIL: the box, first in the tab order, never heard with its name; Orca said:"
    sed 's/^/    /' "$spoken"
    failed=$((failed + 1))
else
    echo "ok: the box, first in the tab order, with its name"
fi
taken=$(wc -l <"$spoken")
press Tab
heard "Trace width horizontal slider 20 mil, 0.50 millimetres" "width slider: its name and value in words"
press Right
heard_in_order "21 mil, 0.53 millimetres" "resistance 46.26 milliohm" "width slider: one step right"
# Once: the status region is given a line once the value settles, and never the same line twice.
not_again "resistance 46.26 milliohm" "the resistance heard once"

# The current field beside the calculator: a value typed there is heard as the command line's heating lines
# in words, once it settles, and once.
press Tab
heard "Trace length horizontal slider" "the length slider on the way"
press Tab
heard "Current (A)" "the current field: its name"
press 3
heard "IPC-2152 outer layer: rise" "the current field: the heating in words"
not_again "IPC-2152 outer layer: rise" "the heating heard once"

if [ "$failed" -ne 0 ]; then
    echo "$failed failed"
    exit 1
fi
echo "all heard, 0 failed"
