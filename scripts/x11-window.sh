# Sourced inside an X session (xvfb-run): starts a window manager and the program, and waits for the
# program's window. Sets wm_pid, program_pid and window; returns 1 when no window appeared.
# Every wait is for the thing itself, bounded, never a fixed pause: on a loaded machine a pause is too short.
wait_for() {
    local tries="$1"
    shift
    for _ in $(seq "$tries"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }

start_program_window() {
    local program="$1"
    openbox & wm_pid=$!  # a window manager: title bar, frame, and Alt+F4 to close
    wait_for 400 window_manager_ready || { kill "$wm_pid" 2>/dev/null; return 1; }
    "$program" & program_pid=$!
    window=""
    for _ in $(seq 400); do
        window=$(xdotool search --name "^Halvrin 1.0$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        kill "$program_pid" "$wm_pid" 2>/dev/null
        return 1
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    wait_for 200 window_is_active || true
}
