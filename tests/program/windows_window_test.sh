#!/usr/bin/env bash
# halvrin.exe under Wine, driven from outside as a user would: real keys and clicks through the X display
# (xdotool), and what the window shows read from another Windows process through the Windows API
# (tests/win32/WindowProbe.cpp: window texts, track bar positions, the focus, oleacc's names, values and
# descriptions, live-region events). At 96 and 144 dpi, which Wine takes from the LogPixels registry value
# when its server starts, and in a German locale.
# Runs inside tests/support/session.sh (a private X display with a window manager), with the build's Wine
# prefix made (scripts/wine.sh BUILD_DIR start).
# Usage: tests/program/windows_window_test.sh BUILD_DIR [DOCS_DIR]   (DOCS_DIR: screenshots written there)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "$1")
docs="${2:-}"
inwine() { scripts/wine.sh "$build" "$@"; }
probe() { inwine "$build/tests/win32/window_probe.exe" "$@" | tr -d '\r'; }

failures=0
fail() {
    echo "FAIL ($dpi dpi): $*"
    failures=$((failures + 1))
}
state=""
value() { sed -n "s/^$1=//p" <<<"$state"; }
# Keys travel through X, Wine's server and the window's queue: wait, bounded, for the state they lead to.
expect() {
    local key="$1" want="$2"
    for _ in $(seq 50); do
        state=$(probe state)
        [ "$(value "$key")" = "$want" ] && return 0
        sleep 0.1
    done
    fail "$key is \"$(value "$key")\", expected \"$want\""
}
scaled() { echo $((($1 * dpi + 48) / 96)); }
rect() { echo "$(scaled "$1"),$(scaled "$2"),$(scaled "$3"),$(scaled "$4")"; }

program_pid=""
window=""
start_program() {
    inwine "$build/bin/halvrin.exe" &
    program_pid=$!
    for _ in $(seq 200); do
        window=$(xdotool search --name '^Halvrin 1.0$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { fail "no window"; return 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    expect focus ThicknessBox
}
# Closed from the window manager (Alt+F4): the program must end by itself with status 0.
close_program() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    local status=0
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "the window did not close"
        kill "$program_pid" 2>/dev/null || true
    fi
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "closing gave status $status"
}
use_dpi() {
    dpi="$1"
    # The user's locale comes from the environment Wine's programs start in; the server is restarted in it.
    inwine env wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    inwine stop
    inwine start
}

# The layout, every figure scaled from 96 dpi, and the texts after start-up: nothing of the designed
# placeholders ("Thickness", "widthlabel", ...) left.
check_start() {
    expect text.Edit1 "Resistance 48.57m Ohm"
    [ "$(value client)" = "$(scaled 222)x$(scaled 158)" ] || fail "client area $(value client)"
    [ "$(value caption)" = "Halvrin 1.0" ] || fail "caption $(value caption)"
    [ "$(value text.ThicknessBox)" = "1 ounce = 35um" ] || fail "box $(value text.ThicknessBox)"
    # Each label's first letter is its access key.
    [ "$(value text.Label1)" = "&Copper thickness" ] || fail "first label $(value text.Label1)"
    [ "$(value text.widthlabel)" = "&width 20mil = 0.50mm" ] || fail "width label $(value text.widthlabel)"
    [ "$(value text.lengthlabel)" = "&length 50mm" ] || fail "length label $(value text.lengthlabel)"
    [ "$(value rect.ThicknessBox)" = "$(rect 104 0 113 21)" ] || fail "box at $(value rect.ThicknessBox)"
    [ "$(value rect.WidthTrack)" = "$(rect 0 32 225 33)" ] || fail "width bar at $(value rect.WidthTrack)"
    [ "$(value rect.lengthtrack)" = "$(rect 0 80 225 33)" ] || fail "length bar at $(value rect.lengthtrack)"
    [ "$(value rect.Edit1)" = "$(rect 8 128 209 21)" ] || fail "result at $(value rect.Edit1)"
    # Labels sit at their designed places, as large as their texts, and the first ends before the box.
    local label left top width
    for label in "Label1 8 6" "widthlabel 8 64" "lengthlabel 8 112"; do
        read -r name left top <<<"$label"
        IFS=, read -r x y width _ <<<"$(value "rect.$name")"
        [ "$x,$y" = "$(scaled "$left"),$(scaled "$top")" ] || fail "$name at $x,$y"
        [ "$((x + width))" -le "$(scaled 222)" ] || fail "$name runs past the window: $(value "rect.$name")"
    done
    IFS=, read -r x _ width _ <<<"$(value rect.Label1)"
    [ "$((x + width))" -le "$(scaled 104)" ] || fail "Label1 runs into the box: $(value rect.Label1)"
    # Names as oleacc gives them: Wine names the edit from the hidden label created before it, and a track
    # bar from its own text, which is its name in words (Windows takes that from Direct Annotation).
    [ "$(value name.Edit1)" = "Resistance" ] || fail "the result is named \"$(value name.Edit1)\""
    [ "$(value value.Edit1)" = "Resistance 48.57m Ohm" ] || fail "the result's value is \"$(value value.Edit1)\""
    # Its line described in words, as the Linux window describes it: the value alone reads "m Ohm" as a letter.
    [ "$(value description.Edit1)" = "resistance 48.57 milliohm" ] || fail "the result is described as \"$(value description.Edit1)\""
    # The bars in words, as the Linux window names them.
    [ "$(value name.WidthTrack)" = "Trace width 20 mil, 0.50 millimetres" ] || fail "the width bar is named \"$(value name.WidthTrack)\""
    [ "$(value name.lengthtrack)" = "Trace length 50 millimetres" ] || fail "the length bar is named \"$(value name.lengthtrack)\""
}

screenshot() {
    [ -n "$docs" ] || return 0
    sleep 0.5  # the last paint after the state read: nothing to wait on from outside
    import -window root "$docs/.root.png"
    # The window with the window manager's frame: from the frame's X geometry.
    local frame
    frame=$(xwininfo -id "$window" -children | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {print "fx=" $4} /Absolute upper-left Y/ {print "fy=" $4} / Width:/ {print "fw=" $2} / Height:/ {print "fh=" $2}')"
    # shellcheck disable=SC2154
    convert "$docs/.root.png" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$docs/${1:-window-windows-$dpi}.png"
    rm -f "$docs/.root.png"
}

# The icon: every size Windows shows it at from 100 to 200 %, in full colour with its alpha, drawn from the
# picture the Linux icons are; the sizes side by side (at their own size) into the docs.
icons=$(probe icons "$build/bin/halvrin.exe" | sed -n 's/^icons=//p')
want_icons="16x16x32 20x20x32 24x24x32 32x32x32 40x40x32 48x48x32 64x64x32 256x256x32"
[ "$icons" = "$want_icons" ] || { dpi=96; fail "the icon holds $icons, not $want_icons"; }
if [ -n "$docs" ]; then
    montage "$build/win32/MAINICON.ico" -background '#808080' -geometry +8+8 -tile 8x1 -gravity south \
        -depth 8 -define png:exclude-chunks=date,time "$docs/icon-windows.png"
fi

# 96 dpi: every kind of input, with the live region's announcements heard from another process.
use_dpi 96
start_program
check_start
screenshot
heard=$(mktemp)
trap 'rm -f "$heard"' EXIT
# Straight to the file, unfiltered: "ready" must show while it listens.
inwine "$build/tests/win32/window_probe.exe" listen 8 >"$heard" &
listener=$!
for _ in $(seq 100); do grep -q ready "$heard" && break; sleep 0.05; done

xdotool key Tab
expect focus WidthTrack
xdotool key Right  # 1, and TB_ENDTRACK when let go: two notifications, one announcement
expect text.widthlabel "&width 21mil = 0.53mm"
expect text.Edit1 "Resistance 46.26m Ohm"
expect description.Edit1 "resistance 46.26 milliohm"
xdotool key Next  # Page Down: 2, towards the maximum as on every Windows track bar
expect position.WidthTrack 23
expect text.Edit1 "Resistance 42.24m Ohm"
xdotool key Prior
expect position.WidthTrack 21
xdotool key End
expect text.widthlabel "&width 200mil = 5.00mm"
xdotool key Home
expect text.widthlabel "&width 4mil = 0.10mm"
expect text.Edit1 "Resistance 242.86m Ohm"
xdotool key Tab End
expect focus lengthtrack
expect text.lengthlabel "&length 100mm"
expect text.Edit1 "Resistance 485.71m Ohm"
xdotool key Tab
expect focus Edit1
# Read-only: a key changes nothing. Tab selected the whole line, which copies to the clipboard (Wine hands it
# to X).
xdotool type 5
xdotool key ctrl+c
expect text.Edit1 "Resistance 485.71m Ohm"
copied=""
for _ in $(seq 50); do
    copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') && [ "$copied" = "Resistance 485.71m Ohm" ] && break
    sleep 0.1
done
[ "$copied" = "Resistance 485.71m Ohm" ] || fail "the clipboard holds \"$copied\" after Ctrl+C on the result"
xdotool key Tab
expect focus ThicknessBox
xdotool type 9  # completes to the first entry beginning with it, whose tail is selected
expect text.ThicknessBox "9 ounce = 300um"
expect selected.ThicknessBox 4
expect text.Edit1 "Resistance 56.67m Ohm"
xdotool type x  # replaces the selected tail: no entry, the thickness stays
expect text.ThicknessBox "9x"
expect text.Edit1 "Resistance 56.67m Ohm"
# A click on the width bar's channel, right of the thumb: a page, 2.
IFS=, read -r x y width height <<<"$(value screen.WidthTrack)"
xdotool mousemove "$((x + width - 10))" "$((y + height / 3))" click 1
expect position.WidthTrack 6
expect text.Edit1 "Resistance 37.78m Ohm"
# Right held: 25 steps and the key let go are heard once, with the value it stopped at.
probe hold 25 release
expect position.WidthTrack 31
# Held without being let go: heard once the value has settled, and not again when the key comes up.
probe hold 3
expect position.WidthTrack 34
for _ in $(seq 100); do grep -q '^live=34 mil' "$heard" && break; sleep 0.05; done
probe hold 0 release
wait "$listener" || true
expected_heard=(
    "21 mil, 0.53 millimetres, resistance 46.26 milliohm"
    "23 mil, 0.58 millimetres, resistance 42.24 milliohm"
    "21 mil, 0.53 millimetres, resistance 46.26 milliohm"
    "200 mil, 5.00 millimetres, resistance 4.86 milliohm"
    "4 mil, 0.10 millimetres, resistance 242.86 milliohm"
    "100 millimetres, resistance 485.71 milliohm"
    "9 ounce, 300 micrometres, resistance 56.67 milliohm"
    "no matching copper weight, resistance 56.67 milliohm"
    "6 mil, 0.15 millimetres, resistance 37.78 milliohm"
    "31 mil, 0.78 millimetres, resistance 7.31 milliohm"
    "34 mil, 0.85 millimetres, resistance 6.67 milliohm"
)
got=$(sed -n 's/^live=//p' "$heard" | tr -d '\r')
if [ "$got" != "$(printf '%s\n' "${expected_heard[@]}")" ]; then
    fail "live region heard:"$'\n'"$got"$'\n'"expected:"$'\n'"$(printf '%s\n' "${expected_heard[@]}")"
fi

# Access keys: Alt and a label's first letter move to the control after it. (When they are underlined is the
# form test's: Wine keeps no keyboard-cue state and underlines them always.)
xdotool key alt+w
expect focus WidthTrack
xdotool key alt+l
expect focus lengthtrack
xdotool key alt+c
expect focus ThicknessBox
xdotool key alt+w Right
expect position.WidthTrack 35
close_program

# A contrast scheme that sets button text apart from window text (white on a black face; black on a white
# field): every label is seen, in its own colour on its own background. Wine reads the scheme from the
# registry when its server starts.
colours=(ButtonFace "0 0 0" ButtonText "255 255 255" Window "255 255 255" WindowText "0 0 0")
saved_colours=$(mktemp)
inwine env wine reg export 'HKCU\Control Panel\Colors' "$(inwine env winepath -w "$saved_colours")" /y >/dev/null 2>&1
for ((i = 0; i < ${#colours[@]}; i += 2)); do
    inwine env wine reg add 'HKCU\Control Panel\Colors' /v "${colours[i]}" /t REG_SZ /d "${colours[i + 1]}" /f >/dev/null 2>&1
done
use_dpi 96
start_program
expect text.Edit1 "Resistance 48.57m Ohm"
sleep 0.5  # the last paint: nothing to wait on from outside
import -window root "$saved_colours.png"
# The brightest and darkest pixel of each label, and of the result field: its text and its background.
contrast() {
    IFS=, read -r x y width height <<<"$(value "screen.$1")"
    convert "$saved_colours.png" -crop "${width}x${height}+${x}+${y}" +repage -colorspace gray \
        -format '%[fx:round(minima*255)] %[fx:round(maxima*255)]' info:
}
for label in Label1 widthlabel lengthlabel Edit1; do
    range=$(contrast "$label")
    [ "$range" = "0 255" ] || fail "$label drawn from $range (grey levels), not black and white, in the contrast scheme"
done
if [ -n "$docs" ]; then
    screenshot window-windows-contrast
fi
close_program
inwine env wine reg delete 'HKCU\Control Panel\Colors' /f >/dev/null 2>&1
inwine env wine reg import "$(inwine env winepath -w "$saved_colours")" >/dev/null 2>&1
rm -f "$saved_colours" "$saved_colours.png"

# 144 dpi: the same layout half as large again, and nothing cut; a key still works.
use_dpi 144
start_program
check_start
screenshot
xdotool key Tab Right
expect text.widthlabel "&width 21mil = 0.53mm"
close_program

# As a user starts it from cmd or PowerShell: halvrin.com (found there before halvrin.exe), with no option of
# its own, starts the window program beside it and returns at once, and the window opens as it always does.
use_dpi 96
started=0
timeout 30 scripts/wine.sh "$build" "$build/bin/halvrin.com" || started=$?
[ "$started" -eq 0 ] || fail "halvrin.com gave status $started when starting the window"
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^Halvrin 1.0$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.05
done
if [ -z "$window" ]; then
    fail "halvrin.com opened no window"
else
    expect text.Edit1 "Resistance 48.57m Ohm"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 100); do xdotool search --name '^Halvrin 1.0$' >/dev/null 2>&1 || break; sleep 0.05; done
    ! xdotool search --name '^Halvrin 1.0$' >/dev/null 2>&1 || fail "the window halvrin.com opened did not close"
fi

# The decimal separator of the user's regional settings (Wine takes them from LANG): a German user's comma,
# in what is shown and what is said.
(
    export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
    use_dpi 96
    start_program
    expect text.Edit1 "Resistance 48,57m Ohm"
    expect description.Edit1 "resistance 48,57 milliohm"
    expect text.widthlabel "&width 20mil = 0,50mm"
    xdotool key Tab Right
    expect text.widthlabel "&width 21mil = 0,53mm"
    expect name.WidthTrack "Trace width 21 mil, 0,53 millimetres"
    expect text.Edit1 "Resistance 46,26m Ohm"
    expect description.Edit1 "resistance 46,26 milliohm"
    close_program
    exit "$failures"
) || failures=$((failures + $?))
use_dpi 96

if [ "$failures" -ne 0 ]; then
    echo "windows window test: $failures failures"
    exit 1
fi
echo "windows window test: passed at 96 and 144 dpi, and with a German decimal comma"
