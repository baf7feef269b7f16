#!/usr/bin/env bash
# Starts the real program on a virtual X display, optionally types keys into it, and saves a picture of
# the window. Usage: scripts/screenshot.sh PROGRAM OUTPUT.png [xdotool key names...]
#   e.g. scripts/screenshot.sh build/release/ui/halvrin docs/extremes.png Down Down Down Down Tab End Tab Home
# Extra environment for the program (QT_SCALE_FACTOR=2, LC_ALL=de_DE.UTF-8, ...) can be set before the call;
# HALVRIN_DPI=144 runs the display at that resolution.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
ensure_packages xvfb xauth xdotool imagemagick openbox x11-xserver-utils x11-utils dbus-daemon dbus-bin

program="$1"
output="$2"
shift 2

tests/support/session.sh --screen 1024x768x24 --dpi "${HALVRIN_DPI:-96}" --program "$program" bash -c '
    output="$1"; shift
    sleep 0.3
    for key in "$@"; do xdotool key "$key" 2>/dev/null; sleep 0.02; done
    sleep 0.3
    import -frame -window "$HALVRIN_WINDOW" "$output"
' bash "$output" "$@"
echo "saved $output"
