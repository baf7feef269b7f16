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
#   BUILD_DIR holds ui/halvrin and tests/program/contrast_check (the dev build); screenshots go to BUILD_DIR/desktop,
#   and with --docs also to docs/ (window-light.png, window-dark.png, window-wayland.png).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
docs="${2:-}"
program="$build/ui/halvrin"
contrast_check="$build/tests/program/contrast_check"
out="$build/desktop"
mkdir -p "$out"
desktop_file=packaging/org.halvrin.Halvrin.desktop
app_id=$(basename "$desktop_file" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")

source scripts/check.sh

# One X session per palette: screenshot of the client area, contrast, and the window's properties.
x11_session() {
    local palette="$1" theme="$2"
    XDG_CURRENT_DESKTOP=GNOME GTK_THEME="$theme" tests/support/session.sh --dpi 96 --program "$program" bash -c '
        shot="$1"; props="$2"
        sleep 0.5
        import -window "$HALVRIN_WINDOW" "$shot"
        # Tab gives the width slider the keyboard focus, which the style shows in its marks.
        xdotool key Tab
        sleep 0.3
        import -window "$HALVRIN_WINDOW" "${shot%.png}-focus.png"
        xprop -id "$HALVRIN_WINDOW" WM_CLASS >"$props"
        xprop -id "$HALVRIN_WINDOW" -notype _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" >>"$props"
    ' bash "$out/window-$palette.png" "$out/x11-$palette.properties"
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
    # Up to 128 px: this Qt's X11 plugin leaves the 256 px picture out of _NET_WM_ICON (the installed
    # icon theme has it, and Wayland takes the icon from there by the app id).
    for size in 16 22 24 32 48 64 128; do
        check "window icon at $size px" grep -qx "Icon ($size x $size)" "$properties"
    done
fi

# Wayland: weston records what the client asks of it (protocol log), and takes the screenshot itself.
weston_log="$out/weston.log"
wayland_session() {
    rm -f "$out"/wayland-screenshot-*.png
    tests/support/session.sh --wayland --weston-log "$weston_log" --screen 480x320x24 --program "$program" \
        bash -c 'sleep 1; cd "$1" && weston-screenshooter && mv wayland-screenshot-*.png window-wayland.png; exit 0' \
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
