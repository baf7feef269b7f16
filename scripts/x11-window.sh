# Sourced inside an X session (xvfb-run): starts a window manager and the program, and waits for the
# program's window. Sets wm_pid, program_pid and window; returns 1 when no window appeared.
start_program_window() {
    local program="$1"
    openbox & wm_pid=$!  # a window manager: title bar, frame, and Alt+F4 to close
    sleep 0.5
    "$program" & program_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Halvrin 1.0$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        kill "$program_pid" "$wm_pid" 2>/dev/null
        return 1
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || true
}
