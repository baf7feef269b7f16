#!/usr/bin/env bash
# Runs a command in a world of its own: a private D-Bus session, a virtual display with a window manager,
# the accessibility bus (at-spi-bus-launcher, which starts at-spi2-registryd), and the program on it with
# Qt's accessibility on. Nothing of the desktop the command is started from is touched.
#   tests/support/session.sh PROGRAM COMMAND [ARG...]
# The command sees HALVRIN_PID, DISPLAY and a private HOME, XDG_RUNTIME_DIR and XDG_CONFIG_HOME. The locale
# is C.UTF-8 whatever the desktop's, so the program shows "." and the screen reader speaks English.
# HALVRIN_DISPLAY_NUM picks the display number (default: the first free one).
set -euo pipefail
if [ "${HALVRIN_A11Y_INNER:-}" != 1 ]; then
    program=$(realpath "$1")
    shift
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -m 700 "$scratch/run" "$scratch/home"
    if [ -n "${HALVRIN_DISPLAY_NUM:-}" ]; then
        servernum=(--server-num="$HALVRIN_DISPLAY_NUM")
    else
        servernum=(--auto-servernum)
    fi
    status=0
    env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u WAYLAND_DISPLAY -u DISPLAY \
        HALVRIN_A11Y_INNER=1 HALVRIN_PROGRAM="$program" XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
        XDG_CACHE_HOME="$scratch/home/.cache" LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE= \
        dbus-run-session -- xvfb-run "${servernum[@]}" --server-args="-screen 0 640x480x24 -noreset" \
        "$0" "$@" || status=$?
    exit "$status"
fi

# Inside: own session bus and display.
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Asking for the bus's address starts at-spi-bus-launcher through D-Bus activation; it ends with the session.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
done
openbox &
pids+=($!)

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
"$HALVRIN_PROGRAM" &
HALVRIN_PID=$!
pids+=("$HALVRIN_PID")
export HALVRIN_PID
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name "^Halvrin 1.0$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.05
done
if [ -z "$window" ]; then
    echo "FAIL: the program showed no window"
    exit 1
fi
xdotool windowactivate --sync "$window" 2>/dev/null || true
export HALVRIN_WINDOW=$window
"$@"
