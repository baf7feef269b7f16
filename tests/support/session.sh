#!/usr/bin/env bash
# Runs a command in a world of its own: a private D-Bus session, a virtual display (Xvfb, or a headless
# Wayland compositor), a window manager, and private HOME and XDG folders, removed afterwards. Nothing of the
# desktop the command is started from is touched: its display, buses, session manager and settings are
# hidden from everything inside.
#   tests/support/session.sh [OPTIONS] COMMAND [ARG...]
#   --program PROGRAM  start PROGRAM once the session is up, wait for its window ("Halvrin 1.0") and give it
#                      the focus; the command sees HALVRIN_PID (and on X11 HALVRIN_WINDOW). The program is
#                      ended after the command; if it ended by itself, its status must have been 0.
#   --program-log      the program's output goes to a file, HALVRIN_PROGRAM_LOG, for the command to read, and
#                      to the session's standard error once the command is done
#   --a11y             the accessibility bus (at-spi-bus-launcher, which starts at-spi2-registryd), and Qt's
#                      accessibility on
#   --locale NAME      LC_ALL and LANG for everything in the session (default: the caller's)
#   --screen WxHxD     the virtual screen (default 640x480x24)
#   --dpi N            the display's resolution, told to Qt through Xft.dpi as desktops do
#   --no-wm            no window manager: a top-level window maps straight onto the root window
#   --reset            the X server resets whenever its last client leaves, as a bare server does (without it
#                      the server keeps its state, as under a desktop that stays connected)
#   --wayland          weston (headless) instead of X; its log, the protocol included, is HALVRIN_WESTON_LOG
#   --weston-log FILE  where weston's log goes (default: inside the session, gone afterwards)
#   --no-display       neither display: only the buses and the private folders
# The session exits with the command's status, or 1 when the program showed no window. HALVRIN_DISPLAY_NUM
# is the first X display number tried (default 99): the session takes the first free one from there, as
# sessions that ctest runs side by side must, each on a display of its own. Inside, HALVRIN_SESSION is set.
set -euo pipefail
usage() {
    sed -n '/^#   /s/^# //p' "$0" >&2
    exit "${1:-2}"
}

program="" program_log="" a11y="" locale="" screen=640x480x24 dpi="" wm=1 reset="" display=x11 weston_log=""
while [ $# -gt 0 ]; do
    case "$1" in
        --program) program="$2"; shift 2 ;;
        --program-log) program_log=1; shift ;;
        --a11y) a11y=1; shift ;;
        --locale) locale="$2"; shift 2 ;;
        --screen) screen="$2"; shift 2 ;;
        --dpi) dpi="$2"; shift 2 ;;
        --no-wm) wm=""; shift ;;
        --reset) reset=1; shift ;;
        --wayland) display=wayland; shift ;;
        --weston-log) weston_log="$2"; shift 2 ;;
        --no-display) display=none; shift ;;
        --help) usage 0 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || usage

if [ -z "${HALVRIN_SESSION_INNER:-}" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -m 700 "$scratch/run" "$scratch/home"
    [ -z "$program" ] || program=$(realpath "$program")
    [ -z "$weston_log" ] || weston_log=$(realpath "$weston_log")
    locale_env=()
    [ -z "$locale" ] || locale_env=(LC_ALL="$locale" LANG="$locale" LANGUAGE=)
    display_run=()
    if [ "$display" = x11 ]; then
        # The number first, then the search from it: xvfb-run takes its options in order, and with the search
        # it moves on to the next number when another server holds this one, even one started an instant ago.
        servernum=(--auto-servernum)
        [ -z "${HALVRIN_DISPLAY_NUM:-}" ] || servernum=(--server-num="$HALVRIN_DISPLAY_NUM" --auto-servernum)
        server_args="-screen 0 $screen${dpi:+ -dpi $dpi}"
        [ -n "$reset" ] || server_args+=" -noreset"
        display_run=(xvfb-run "${servernum[@]}" --server-args="$server_args")
    fi
    options=(--screen "$screen" --weston-log "${weston_log:-$scratch/weston.log}")
    [ -z "$program" ] || options+=(--program "$program")
    [ -z "$program_log" ] || options+=(--program-log)
    [ -z "$a11y" ] || options+=(--a11y)
    [ -z "$dpi" ] || options+=(--dpi "$dpi")
    [ -n "$wm" ] || options+=(--no-wm)
    [ "$display" != wayland ] || options+=(--wayland)
    [ "$display" != none ] || options+=(--no-display)
    status=0
    # The private bus daemon's notes are dropped: as root, that it may not raise its file limit (harmless), and
    # each service it starts on demand (Qt asks for the accessibility bus whether or not --a11y is given).
    env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u WAYLAND_DISPLAY -u DISPLAY -u XAUTHORITY \
        -u SESSION_MANAGER HALVRIN_SESSION_INNER=1 XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
        XDG_CACHE_HOME="$scratch/home/.cache" XDG_STATE_HOME="$scratch/home/.local/state" "${locale_env[@]}" \
        dbus-run-session -- "${display_run[@]}" "$0" "${options[@]}" -- "$@" \
        2> >(grep --line-buffered -v -e "Failed to set fd limit" -e "^dbus-daemon\[[0-9]*\]: .*ctivat" \
            -e "^SpiRegistry daemon is running" >&2) || status=$?
    exit "$status"
fi

# Inside: own session bus and display. Every wait is for the thing itself, never a fixed pause (on a loaded
# machine a pause is too short), and bounded by a time that only a failure ever reaches, so it is generous.
unset HALVRIN_SESSION_INNER
export HALVRIN_SESSION=1
# wait_for SECONDS COMMAND...: until COMMAND succeeds, at most SECONDS.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

pids=()
program_pid=""
program_status=""
cleanup() {
    local pid
    # The program first, while the window manager and compositor are still there to let it close.
    if [ -n "$program_pid" ]; then
        if kill -0 "$program_pid" 2>/dev/null; then
            kill "$program_pid" 2>/dev/null
            wait "$program_pid" 2>/dev/null || true
        fi
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -z "$program_log" ] || [ ! -s "${HALVRIN_PROGRAM_LOG:-}" ] || sed 's/^/program: /' "$HALVRIN_PROGRAM_LOG" >&2
}
trap cleanup EXIT

if [ -n "$a11y" ]; then
    # Asking for the bus's address starts at-spi-bus-launcher through D-Bus activation; it ends with the session.
    wait_for 30 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress || true
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
fi

case "$display" in
    x11)
        export QT_QPA_PLATFORM=xcb
        # Desktops tell Qt their scale through Xft.dpi.
        [ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge -
        if [ -n "$wm" ]; then
            openbox &  # title bar, frame, and Alt+F4 to close
            pids+=($!)
            window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
            wait_for 60 window_manager_ready || { echo "FAIL: the window manager did not start"; exit 1; }
        fi
        ;;
    wayland)
        unset QT_QPA_PLATFORM
        export HALVRIN_WESTON_LOG="$weston_log" WAYLAND_DISPLAY=wayland-halvrin
        weston --backend=headless-backend.so --use-pixman --width="${screen%%x*}" \
            --height="$(cut -dx -f2 <<<"$screen")" --socket="$WAYLAND_DISPLAY" --no-config --debug \
            --logger-scopes=log,proto --log="$HALVRIN_WESTON_LOG" 2>/dev/null &
        pids+=($!)
        wait_for 60 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { echo "FAIL: weston did not start"; exit 1; }
        ;;
esac

if [ -n "$program" ]; then
    if [ -n "$program_log" ]; then
        export HALVRIN_PROGRAM_LOG="$XDG_RUNTIME_DIR/program.log"
        "$program" >"$HALVRIN_PROGRAM_LOG" 2>&1 &
    else
        "$program" &
    fi
    program_pid=$!
    export HALVRIN_PID=$program_pid
    program_running() { kill -0 "$program_pid" 2>/dev/null; }
    if [ "$display" = wayland ]; then
        # The compositor's own record: the window's title, and a surface committed.
        window_shown() {
            program_running && grep -q 'xdg_toplevel@[0-9]*\.set_title("Halvrin 1.0")' "$HALVRIN_WESTON_LOG" &&
                grep -q 'wl_surface@[0-9]*\.commit()' "$HALVRIN_WESTON_LOG"
        }
    else
        window_shown() {
            program_running && HALVRIN_WINDOW=$(xdotool search --name "^Halvrin 1.0$" 2>/dev/null | head -n 1) &&
                [ -n "$HALVRIN_WINDOW" ]
        }
    fi
    shown_or_ended() { window_shown || ! program_running; }
    wait_for 60 shown_or_ended || true
    if ! window_shown; then
        echo "FAIL: the program showed no window"
        exit 1
    fi
    if [ "$display" = x11 ]; then
        export HALVRIN_WINDOW
        window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$HALVRIN_WINDOW" ]; }
        xdotool windowactivate --sync "$HALVRIN_WINDOW" 2>/dev/null || true
        if [ -n "$wm" ] && ! wait_for 30 window_is_active; then
            echo "FAIL: the window manager never made the window active"
            exit 1
        fi
    fi
fi

status=0
"$@" || status=$?
if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
    program_status=0
    wait "$program_pid" || program_status=$?
    program_pid=""
    if [ "$program_status" -ne 0 ]; then
        echo "FAIL: the program ended by itself with status $program_status"
        [ "$status" -ne 0 ] || status=1
    fi
fi
exit "$status"
