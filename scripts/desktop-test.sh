#!/usr/bin/env bash
# The real program on the desktops it meets:
#  - X11 (Xvfb, a window manager) with a light and a dark GTK palette: the window follows the palette, every
#    text and the slider ticks reach 4.5:1 contrast and the focused slider's ticks 3:1 (measured on the
#    screenshot), and the window carries its identity (WM_CLASS class = the desktop file's StartupWMClass)
#    and its icon at every size it sends;
#  - Wayland (weston, headless): with no X display the window comes up natively, titled "Halvrin 1.0", with
#    the desktop file id as its app id, as the compositor itself records it.
# Each desktop is a private session of its own (tests/support/session.sh).
# Usage: scripts/desktop-test.sh BUILD_DIR [--docs]
#   BUILD_DIR holds bin/halvrin and tests/program/contrast_check (the dev build); screenshots go to BUILD_DIR/desktop,
#   and with --docs also to docs/ (window-light.png, window-dark.png, window-wayland.png).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
docs="${2:-}"
program="$build/bin/halvrin"
contrast_check="$build/tests/program/contrast_check"
out="$build/desktop"
mkdir -p "$out"
desktop_file=packaging/org.halvrin.Halvrin.desktop
app_id=$(basename "$desktop_file" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")

source scripts/check.sh

# Inside a session: waits until the window's icon is there, which the program sets once its first frame is
# out (so the frame is on the server too), and writes its pictures to $1 as "WIDTH HEIGHT ARGB..." lines.
# xprop cuts long properties short unless told a length: the 256 px picture alone is 262 KiB of text.
cat >"$out/window-icons.sh" <<'SCRIPT'
#!/usr/bin/env bash
for _ in $(seq 400); do
    xprop -id "$HALVRIN_WINDOW" _NET_WM_ICON 2>/dev/null | grep -q "Icon (" && break
    sleep 0.05
done
xprop -len 100000000 -id "$HALVRIN_WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' |
    awk 'left == 0 { if (NR > 1) printf "\n"; width = $1; getline height; left = width * height
                     printf "%s %s", width, height; next }
         { printf " %s", $1; left-- }
         END { if (NR > 0) printf "\n" }' >"$1"
SCRIPT
chmod +x "$out/window-icons.sh"

# One X session per palette: screenshot of the client area, contrast, and the window's properties.
x11_session() {
    local palette="$1" theme="$2"
    XDG_CURRENT_DESKTOP=GNOME GTK_THEME="$theme" tests/support/session.sh --dpi 96 --program "$program" bash -c '
        shot="$1"; props="$2"; icons="$3"
        "$(dirname "$props")/window-icons.sh" "$icons"
        import -window "$HALVRIN_WINDOW" "$shot"
        import -window "$HALVRIN_WINDOW" rgb:"$shot.before"
        # Tab gives the width slider the keyboard focus, which the style shows in its marks: the picture is
        # taken once the window has changed and then stays as it is.
        xdotool key Tab
        previous=""
        for _ in $(seq 100); do
            import -window "$HALVRIN_WINDOW" rgb:"$shot.now"
            if ! cmp -s "$shot.now" "$shot.before"; then
                [ -n "$previous" ] && cmp -s "$shot.now" "$previous" && break
                previous="$shot.previous"
                cp "$shot.now" "$previous"
            fi
            sleep 0.05
        done
        rm -f "$shot.before" "$shot.now" "$shot.previous"
        import -window "$HALVRIN_WINDOW" "${shot%.png}-focus.png"
        xprop -id "$HALVRIN_WINDOW" WM_CLASS >"$props"
        cut -d" " -f1,2 "$icons" | sed "s/^\([0-9]*\) \([0-9]*\)$/Icon (\1 x \2)/" >>"$props"
    ' bash "$out/window-$palette.png" "$out/x11-$palette.properties" "$out/x11-$palette.icons"
}

for palette in light dark; do
    theme=Adwaita
    [ "$palette" = dark ] && theme=Adwaita:dark
    check "the window opens on X11 ($palette)" x11_session "$palette" "$theme"
    [ -f "$out/window-$palette.png" ] || continue
    echo "contrast, $palette palette:"
    check "contrast ($palette)" "$contrast_check" "$out/window-$palette.png" "$palette"
    echo "contrast, $palette palette, width slider focused:"
    check "contrast ($palette, focused slider)" "$contrast_check" "$out/window-$palette-focus.png" "$palette" \
        width-focused
done

properties="$out/x11-light.properties"
if [ -f "$properties" ]; then
    check "WM_CLASS class is the desktop file's StartupWMClass ($wm_class)" \
        grep -qx "WM_CLASS(STRING) = \"[^\"]*\", \"$wm_class\"" "$properties"
    for size in 16 22 24 32 48 64 128 256; do
        check "window icon at $size px" grep -qx "Icon ($size x $size)" "$properties"
    done
fi

# At a device pixel ratio of 1.5 Qt sends every size times 1.5, each drawn for that many pixels: the 24 and
# 48 px pictures are the ones sent at 1.0 (drawn from the 32 and 64 px pictures), not a smaller one
# stretched. This is where Qt asks the icon for its pixels by size and ratio, which Qt 6.8 changed.
scaled_icons() {
    QT_SCALE_FACTOR=1.5 tests/support/session.sh --no-wm --program "$program" "$out/window-icons.sh" \
        "$out/x11-scale-1.5.icons"
}
check "the window opens on X11 at a scale of 1.5" scaled_icons
picture() { grep "^$1 $1 " "$2"; }
if [ -f "$out/x11-scale-1.5.icons" ] && [ -f "$out/x11-light.icons" ]; then
    check "window icon sizes at a scale of 1.5" test "$(cut -d' ' -f1,2 "$out/x11-scale-1.5.icons" | tr '\n' ' ')" = \
        "24 24 33 33 36 36 48 48 72 72 96 96 192 192 384 384 "
    for size in 24 48; do
        check "window icon at $size px, scale 1.5, is the one drawn for $size px" \
            test "$(picture "$size" "$out/x11-scale-1.5.icons")" = "$(picture "$size" "$out/x11-light.icons")"
    done
fi

# Wayland: weston records what the client asks of it (protocol log), and takes the screenshot itself.
weston_log="$out/weston.log"
wayland_session() {
    rm -f "$out"/wayland-screenshot-*.png
    tests/support/session.sh --wayland --weston-log "$weston_log" --screen 480x320x24 --program "$program" \
        bash -c '
            # A buffer attached and committed: the window has drawn its first frame.
            for _ in $(seq 400); do
                grep -q "wl_surface@[0-9]*\.attach(wl_buffer@" "$HALVRIN_WESTON_LOG" && break
                sleep 0.05
            done
            cd "$1" && weston-screenshooter && mv wayland-screenshot-*.png window-wayland.png; exit 0' \
        bash "$out"
}
check "the window opens natively on Wayland" wayland_session
check "Wayland title is \"Halvrin 1.0\"" grep -q 'xdg_toplevel@[0-9]*\.set_title("Halvrin 1.0")' "$weston_log"
check "Wayland app id is the desktop file id ($app_id)" \
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$weston_log"
check "the Wayland screenshot was taken" test -s "$out/window-wayland.png"

if [ "$docs" = "--docs" ]; then
    for name in window-light window-dark window-wayland; do
        [ -f "$out/$name.png" ] && cp "$out/$name.png" "docs/$name.png"
    done
    echo "desktop: screenshots copied to docs/"
fi
echo "desktop: screenshots in $out"
echo "desktop: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
