#!/usr/bin/env bash
# The window's X11 class is "halvrin" however the program is started, so desktops match it to the desktop file
# (StartupWMClass): `halvrin` hands over to the window program with argv unchanged, and argv[0] may be
# anything, even empty (exec -a ''). The instance name follows argv[0] as X11 programs do, or is the
# program's own name when argv[0] names nothing.
set -u
if [ -z "${HALVRIN_SESSION:-}" ]; then
    exec "$(dirname "$0")/../support/session.sh" --no-wm "$0" "$@"
fi
program="$1"
# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"

# argv[0] | the instance name wanted
cases=(
    "|halvrin"
    "/|halvrin"
    "some/folder/|halvrin"
    "halvrin|halvrin"
    "/usr/bin/halvrin|halvrin"
    "calc|calc"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r argv0 instance <<<"$entry"
    bash -c 'exec -a "$0" "$1"' "$argv0" "$program" &
    pid=$!
    window=""
    for _ in $(seq 400); do
        # Mapped, so made whole: the class is set before the window is shown.
        window=$(xdotool search --onlyvisible --pid "$pid" --name '^Halvrin 1.0$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        fail "argv[0] \"$argv0\"" "no window"
    else
        class=$(xprop -id "$window" WM_CLASS)
        wanted="WM_CLASS(STRING) = \"$instance\", \"halvrin\""
        if [ "$class" = "$wanted" ]; then passes=$((passes + 1)); else fail "argv[0] \"$argv0\"" "$class"; fi
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
echo "$passes passed, $failures failed"
exit "$failures"
