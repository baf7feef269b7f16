#!/usr/bin/env bash
# Installs a .deb on a pristine minimal Debian 12 (debootstrap, cached), as a user of a fresh system would:
# apt must bring every dependency, the installed program must open its window (on an Xvfb outside the root,
# whose socket is shared with it), and `apt-get purge` must leave none of the package's files behind.
# Prints the packages and megabytes the install pulled. Needs root (chroot, mounts).
# Usage: scripts/pristine-install.sh PACKAGE.deb [WINDOW.png]   (WINDOW.png: a picture of the screen with the window)
#   HALVRIN_ROOT_CACHE   where the pristine root and the downloaded archives are kept (default /var/cache/halvrin)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(realpath "$1")
shot="${2:+$(realpath -m "$2")}"
cache="${HALVRIN_ROOT_CACHE:-/var/cache/halvrin}"
suite=bookworm

if [ "$(id -u)" -ne 0 ]; then
    echo "pristine-install: needs root (debootstrap, chroot, mounts)" >&2
    exit 1
fi

# "URI SUITE" for every Debian entry this machine's apt uses, one-line and deb822 formats alike.
host_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i + 1) }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             {
                 types = ""; uris = ""; suites = ""; enabled = "yes"
                 for (i = 1; i <= NF; i++) {
                     if ($i ~ /^#/) continue
                     split($i, kv, ":[ \t]*"); key = tolower(kv[1]); value = substr($i, length(kv[1]) + 2)
                     gsub(/^[ \t]+|[ \t]+$/, "", value)
                     if (key == "types") types = value
                     else if (key == "uris") uris = value
                     else if (key == "suites") suites = value
                     else if (key == "enabled") enabled = tolower(value)
                 }
                 if (enabled == "no" || types !~ /(^| )deb( |$)/) next
                 n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
                 for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) print u[a], s[b]
             }' "$file"
    done
}

sources=$(host_sources | awk -v suite="$suite" '$2 ~ "^" suite "([-/].*)?$"' | sort -u)
mirror=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$sources")
if [ -z "$mirror" ]; then
    echo "pristine-install: this machine's apt sources name no mirror for $suite" >&2
    exit 1
fi

pristine="$cache/$suite-minbase"
archives="$cache/archives"
mkdir -p "$cache" "$archives/partial"
if [ ! -x "$pristine/usr/bin/apt-get" ]; then
    echo "pristine-install: making a minimal $suite root from $mirror (once; cached in $pristine)"
    rm -rf "$pristine.partial"
    debootstrap --variant=minbase "$suite" "$pristine.partial" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log" >&2; exit 1; }
    rm -rf "$pristine.partial/var/cache/apt/archives/"*.deb
    mv "$pristine.partial" "$pristine"
fi

root=$(mktemp -d /var/tmp/halvrin-root.XXXXXX)
mounted=()
cleanup() {
    local point
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
    rm -rf "$root"
}
trap cleanup EXIT
bind() {
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounted+=("$root$2")
}

cp -a "$pristine/." "$root/"
awk '{ print "deb", $1, $2, "main" }' <<<"$sources" >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
bind /dev /dev
bind "$archives" /var/cache/apt/archives
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

source scripts/check.sh

in_root apt-get -qq update >/dev/null
installed() { in_root dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii'; }
before=$(installed)
log="$root/tmp/install.log"
# No recommends: what Depends alone brings must be enough.
install() { in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >"$log" 2>&1 || { tail -n 20 "$log"; false; }; }
check "apt installs the package and all it depends on" install
after=$(installed)
download=$(sed -n 's/^Need to get \(.*\) of archives\./\1/p' "$log")
disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\./\1/p' "$log")
echo "pristine-install: $((after - before)) packages installed (halvrin and its dependencies);" \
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
        for _ in $(seq 100); do
            if xdotool search --onlyvisible --name "^Halvrin 1.0$" >/dev/null 2>&1; then
                status=0
                [ -z "$2" ] || { sleep 0.5; import -window root "$2"; }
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
