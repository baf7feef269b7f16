#!/usr/bin/env bash
# The real program against a running X server of its own (Xvfb with an authorisation file, on the first free
# display number): with the server's key the window opens, also in an Xwayland-like session where
# WAYLAND_DISPLAY is set too; without the key, or with a wrong one, the program names the refusal in one
# line, not a missing display, and exits with status 1.
set -u
program="$1"
# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
scratch=$(mktemp -d)
xvfb_pid=""
# shellcheck disable=SC2317  # called by the EXIT trap
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/run" "$scratch/home"

# The server accepts every key in its file whatever display number the entry names; the client looks its
# key up by display number, so its files are written once the number is known.
cookie=$(mcookie)
xauth -q -f "$scratch/server" add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 3 -auth "$scratch/server" -nolisten tcp -screen 0 640x480x24 3>"$scratch/number" \
    2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    grep -q '^[0-9]' "$scratch/number" 2>/dev/null && break
    sleep 0.05
done
number=$(head -n 1 "$scratch/number")
if [ -z "$number" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$scratch/xvfb.log")"
    exit 1
fi
display=":$number"
xauth -q -f "$scratch/key" add "$display" . "$cookie" 2>/dev/null
xauth -q -f "$scratch/wrong" add "$display" . "$(mcookie)" 2>/dev/null

# Nothing of the calling session: only what each case sets.
run() {
    env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" LANG=C.UTF-8 DISPLAY="$display" \
        "$@"
}

# The server named its display number; the cases start once it also takes a client with the key (seen once
# under a loaded CI: the first client, started at once, found no server to reach, and the later ones did).
served=""
for _ in $(seq 200); do
    run XAUTHORITY="$scratch/key" xdotool getdisplaygeometry >/dev/null 2>&1 && served=1 && break
    sleep 0.05
done
if [ -z "$served" ]; then
    echo "FAIL: Xvfb on $display takes no client: $(cat "$scratch/xvfb.log")"
    exit 1
fi

# The window opens: it is seen on the server, with the program still running.
for entry in "the server's key|" "an Xwayland session keeps X11|WAYLAND_DISPLAY=wayland-h8-none"; do
    IFS='|' read -r what extra <<<"$entry"
    # shellcheck disable=SC2086  # the extra assignments are meant to split
    run XAUTHORITY="$scratch/key" $extra "$program" >"$scratch/output" 2>&1 &
    pid=$!
    shown=""
    for _ in $(seq 1200); do
        shown=$(run XAUTHORITY="$scratch/key" xdotool search --onlyvisible --name '^Halvrin 1.0$' 2>/dev/null)
        [ -n "$shown" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -n "$shown" ] && kill -0 "$pid" 2>/dev/null; then
        passes=$((passes + 1))
    else
        fail "$what" "the window did not open: $(cat "$scratch/output")"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done

refused="halvrin: cannot open a window: the X server at DISPLAY=$display refused access: not authorised by"
# what | expected start of the line (grep -F) | XAUTHORITY or "-" for none
cases=(
    "no key file|$refused XAUTHORITY=/nonexistent (the server says \"|/nonexistent"
    "a wrong key|$refused XAUTHORITY=$scratch/wrong (the server says \"|$scratch/wrong"
    "XAUTHORITY not set, no ~/.Xauthority|$refused ~/.Xauthority (XAUTHORITY is not set) (the server says \"|-"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what expected xauthority <<<"$entry"
    if [ "$xauthority" = - ]; then
        output=$(run timeout 60 "$program" 2>&1)
    else
        output=$(run XAUTHORITY="$xauthority" timeout 60 "$program" 2>&1)
    fi
    expect_one_line "$what" "$expected" $? "$output"
done

# Asked for Qt's detail about its platform, the server's own words come too, with Qt's, before the line.
output=$(run XAUTHORITY=/nonexistent QT_LOGGING_RULES='qt.qpa.*=true' timeout 60 "$program" 2>&1)
status=$?
if [ "$status" -ne 1 ] || ! grep -q "^Authorization required" <<<"$output" ||
    ! grep -qF "qt.qpa.xcb: could not connect to display $display" <<<"$output" ||
    ! tail -n 1 <<<"$output" | grep -qF "$refused XAUTHORITY=/nonexistent"; then
    fail "detail asked" "wanted the server's words and Qt's lines, then the line; status $status: $output"
else
    passes=$((passes + 1))
fi

echo "$passes passed, $failures failed"
exit "$failures"
