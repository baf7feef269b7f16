#!/usr/bin/env bash
# Installs a .deb on a pristine minimal Debian (debootstrap, cached; scripts/debian-root.sh) of the release this
# machine runs, as a user of a fresh system would: apt must bring every dependency, the installed program must
# open its window (on an Xvfb outside the root, whose socket is shared with it), and `apt-get purge` must leave
# none of the package's files behind. Prints the packages and megabytes the install pulled. Needs root.
# Usage: scripts/pristine-install.sh PACKAGE.deb [WINDOW.png]   (WINDOW.png: a picture of the screen with the window)
#   HALVRIN_ROOT_SUITE   the release to install on (default: this machine's, e.g. bookworm or trixie)
#   HALVRIN_ROOT_CACHE   where the pristine roots and the downloaded archives are kept (default /var/cache/halvrin)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(realpath "$1")
shot="${2:+$(realpath -m "$2")}"
suite="${HALVRIN_ROOT_SUITE:-$(. /etc/os-release && echo "$VERSION_CODENAME")}"

if [ "$(id -u)" -ne 0 ]; then
    echo "pristine-install: needs root (debootstrap, chroot, mounts)" >&2
    exit 1
fi

source scripts/debian-root.sh
debian_root_enter "$suite"
cp "$deb" "$root/tmp/"

source scripts/check.sh

in_root apt-get -qq update >/dev/null
installed() { in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
before=$(installed)
log="$root/tmp/install.log"
# No recommends: what Depends alone brings must be enough.
install() { in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >"$log" 2>&1 || { tail -n 20 "$log"; false; }; }
check "apt installs the package and all it depends on" install
after=$(installed)
# apt 2 (Debian 12) says "Need to get ..." and "After this operation, ..."; apt 3 (Debian 13) prints a summary.
download=$(sed -n -e 's/^Need to get \(.*\) of archives\./\1/p' -e 's/^ *Download size: \(.*\)$/\1/p' "$log")
disk=$(sed -n -e 's/^After this operation, \(.*\) of additional disk space will be used\./\1/p' \
    -e 's/^ *Space needed: \([^/]*[^ /]\) *\/.*$/\1/p' "$log")
echo "pristine-install ($suite): $((after - before)) packages installed (halvrin and its dependencies);" \
    "download ${download##*/}, ${disk:-?} on disk"

# The command line needs no display, and nothing of the session: a bare environment in the root.
check "the installed halvrin answers --version with no display" \
    bash -c "chroot '$root' env -i PATH=/usr/bin:/bin /usr/bin/halvrin --version | grep -q '^halvrin '"
check "the installed halvrin answers a question with no display" \
    bash -c "[ \"\$(chroot '$root' env -i PATH=/usr/bin:/bin /usr/bin/halvrin --width 20)\" = 'Resistance 48.57m Ohm' ]"

# The program runs inside the root; only the X socket and its cookie come from outside.
files=$(in_root dpkg-query -L halvrin | while read -r path; do if [ ! -d "$root$path" ]; then echo "$path"; fi; done)
window_shown() {
    tests/support/session.sh --no-wm bash -c '
        root="$1"
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        cp "$XAUTHORITY" "$root/tmp/xauthority"
        install -d -m 700 "$root/tmp/runtime"
        chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" \
            XAUTHORITY=/tmp/xauthority XDG_RUNTIME_DIR=/tmp/runtime /usr/bin/halvrin >"$root/tmp/program.log" 2>&1 &
        pid=$!
        status=1
        for _ in $(seq 600); do
            if window=$(xdotool search --onlyvisible --name "^Halvrin 1.0$" 2>/dev/null | head -n 1) &&
                [ -n "$window" ]; then
                status=0
                if [ -n "$2" ]; then
                    # The icon comes once the first frame is out: then the picture shows the whole window.
                    for _ in $(seq 600); do
                        xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q "Icon (" && break
                        sleep 0.1
                    done
                    import -window root "$2"
                fi
                break
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
        umount -l "$root/tmp/.X11-unix"
        [ -s "$root/tmp/program.log" ] && { echo "program said:"; cat "$root/tmp/program.log"; }
        exit "$status"
    ' bash "$root" "$shot"
}
check "the installed program shows its window" window_shown

in_root apt-get purge -y halvrin >/dev/null 2>&1
left=$(while read -r path; do if [ -e "$root$path" ]; then echo "$path"; fi; done <<<"$files")
[ -z "$left" ] || printf 'left behind: %s\n' $left
check "purge leaves none of the package's files" test -z "$left"
check "purge removes the package's folders" test ! -e "$root/usr/share/doc/halvrin"
check "purge leaves no package record" bash -c "! chroot '$root' dpkg-query -W halvrin >/dev/null 2>&1"

echo "pristine-install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
