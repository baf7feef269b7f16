#!/usr/bin/env bash
# When no window can be opened the program says why in one line and exits with status 1 by itself (no abort,
# no core dump); Qt's own -platform argument and QT_QPA_PLATFORM decide where it goes, and Qt's warnings
# reach the terminal when the window does open.
set -u
program="$1"
failures=0
passes=0
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

fail() {
    echo "FAIL ($1): $2"
    failures=$((failures + 1))
}

# what | expected text (grep -F) | environment and arguments
cases=(
    "no display at all|no X display or Wayland compositor (neither DISPLAY nor WAYLAND_DISPLAY is set); on a machine without a screen run it under xvfb-run|env -u DISPLAY"
    "X server not answering|no X display reachable at DISPLAY=:97531; on a machine without a screen run it under xvfb-run|env DISPLAY=:97531"
    "only a Wayland socket, no compositor behind it|no Wayland compositor at $XDG_RUNTIME_DIR/wayland-h8-none|env -u DISPLAY WAYLAND_DISPLAY=wayland-h8-none"
    "Wayland asked for by variable|no Wayland compositor at $XDG_RUNTIME_DIR/wayland-0 (WAYLAND_DISPLAY is not set)|env DISPLAY=:97531 QT_QPA_PLATFORM=wayland"
    "Wayland asked for by argument|no Wayland compositor at $XDG_RUNTIME_DIR/wayland-0|env DISPLAY=:97531 @-platform wayland"
    "unknown plugin by variable|Qt has no platform plugin \"nosuch\" (available: |env QT_QPA_PLATFORM=nosuch"
    "unknown plugin by argument|Qt has no platform plugin \"nosuch\" (available: |env QT_QPA_PLATFORM=xcb @-platform nosuch"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what expected command <<<"$entry"
    arguments=""
    [[ "$command" == *@* ]] && arguments="${command#*@}" && command="${command%@*}"
    # shellcheck disable=SC2086  # the table's words are meant to split
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_DEBUG_PLUGINS -u QT_LOGGING_RULES \
        $command "$program" $arguments 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "$what" "exit status $status, wanted 1"
    if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! grep -qF "halvrin: cannot open a window: $expected" <<<"$output"; then
        fail "$what" "wanted one line with: $expected"$'\n'"got: $output"
    else
        passes=$((passes + 1))
    fi
done

# Qt's own platform argument opens the window (offscreen needs no display), and a warning Qt gives on the
# way, here about an unknown style, is printed rather than swallowed.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$program" -platform offscreen -style nosuch 2>&1)
status=$?
if [ "$status" -ne 124 ]; then
    fail "-platform offscreen" "ended with status $status before the timeout: $output"
elif ! grep -q "invalid style override 'nosuch'" <<<"$output"; then
    fail "Qt's warnings" "Qt's warning about the style is missing: $output"
else
    passes=$((passes + 1))
fi

echo "$passes passed, $failures failed"
exit "$failures"
