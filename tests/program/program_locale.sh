#!/usr/bin/env bash
# The real program shows the user's decimal separator even where the session names a locale that is not
# installed for some other category: then Qt's start-up cannot take the whole locale from the environment and
# leaves "C", and only the program's own choice of the numeric locale gives "48,57m" for a German user.
# The result field is read the way a user copies it: Tab to it, select all, copy.
set -u
program="$1"
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
    echo "de_DE.UTF-8 is not installed (./test.sh generates it)"
    exit 77
fi
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

xvfb-run --auto-servernum --server-args="-screen 0 640x480x24 -noreset" bash -c '
    program="$1"
    source "$2"
    unset LC_ALL LC_NUMERIC LANGUAGE
    export LANG=de_DE.UTF-8 LC_TIME=xx_XX.UTF-8
    start_program_window "$program" || { echo "FAIL: no window titled Halvrin 1.0"; exit 1; }
    xdotool key --window "$window" --delay 50 Tab Tab Tab ctrl+a ctrl+c 2>/dev/null
    sleep 0.3
    shown=$(xclip -o -selection clipboard 2>/dev/null)
    kill "$program_pid" "$wm_pid" 2>/dev/null
    if [ "$shown" != "Resistance 48,57m Ohm" ]; then echo "FAIL: the result field reads \"$shown\""; exit 1; fi
    echo "1 passed, 0 failed"
' bash "$program" "$(dirname "$0")/../../scripts/x11-window.sh"
