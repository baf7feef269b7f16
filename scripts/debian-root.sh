#!/usr/bin/env bash
# A pristine minimal Debian root of a given release (debootstrap --variant=minbase, made once and cached), and a
# throw-away copy of it to run something in, as a fresh system would: its apt sources are this machine's Debian
# mirrors with the release's name, /proc, /sys, /dev, /dev/pts and /dev/shm are mounted, and every mount is
# undone and the copy deleted on exit. Needs root.
#   scripts/debian-root.sh SUITE [--project] [--no-locale] COMMAND [ARG...]
#       --project   a clean clone of this checkout's last commit at /root/halvrin, the command run there: the
#                   root's own apt installs whatever the project's scripts ask for
#       --no-locale the command runs with no LANG (the C locale a fresh server or container has) rather than
#                   with LANG=C.UTF-8
#   HALVRIN_ROOT_CACHE   the pristine roots and downloaded archives (default /var/cache/halvrin); shared with the
#                        copy at the same path, so checks run inside reuse the cached roots
#   HALVRIN_ROOT_OUT     a folder of this machine mounted at /out in the copy, for what should outlive it
# Sourced (pristine-install.sh), it defines debian_root_enter SUITE, in_root COMMAND... and $root.
set -euo pipefail

debian_root_cache="${HALVRIN_ROOT_CACHE:-/var/cache/halvrin}"

# "URI SUITE" for every Debian entry this machine's apt uses, one-line and deb822 formats alike.
debian_root_host_sources() {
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

# "URI SUITE" lines for SUITE: this machine's Debian entries (main archive, updates, security) with its own
# release's name replaced, as Debian's mirrors carry every release side by side.
debian_root_sources() {
    local suite="$1" host
    host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    debian_root_host_sources | awk -v host="$host" -v suite="$suite" '
        $2 ~ "^" host "([-/].*)?$" { sub("^" host, suite, $2); print $1, $2 }
        $2 ~ "^" suite "([-/].*)?$" { print $1, $2 }' | sort -u
}

# Makes the pristine root of SUITE once; prints its path.
debian_root_pristine() {
    local suite="$1" sources mirror pristine
    sources=$(debian_root_sources "$suite")
    mirror=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$sources")
    if [ -z "$mirror" ]; then
        echo "debian-root: this machine's apt sources name no Debian mirror to take $suite from" >&2
        return 1
    fi
    pristine="$debian_root_cache/$suite-minbase"
    mkdir -p "$debian_root_cache"
    if [ ! -x "$pristine/usr/bin/apt-get" ]; then
        command -v debootstrap >/dev/null || {
            echo "debian-root: installing debootstrap" >&2
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
        }
        echo "debian-root: making a minimal $suite root from $mirror (once; cached in $pristine)" >&2
        rm -rf "$pristine.partial"
        debootstrap --variant=minbase "$suite" "$pristine.partial" "$mirror" >"$debian_root_cache/debootstrap-$suite.log" 2>&1 ||
            { tail -n 20 "$debian_root_cache/debootstrap-$suite.log" >&2; return 1; }
        rm -rf "$pristine.partial/var/cache/apt/archives/"*.deb
        mv "$pristine.partial" "$pristine"
    fi
    echo "$pristine"
}

root=""
debian_root_mounts=()
debian_root_archives=""      # the release's cached archives, shared by every copy
debian_root_own_archives=""  # this copy's apt archives folder, beside them
debian_root_cleanup() {
    [ -n "$root" ] || return 0
    # Whatever still runs in the copy (a D-Bus daemon, a display) would keep its mounts busy.
    local proc pid i
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] || continue
        pid=${proc#/proc/}
        kill -9 "$pid" 2>/dev/null || true
    done
    for ((i = ${#debian_root_mounts[@]} - 1; i >= 0; i--)); do
        umount -R -l "${debian_root_mounts[$i]}" 2>/dev/null || true
    done
    # Never delete through a mount that is still there: /dev or the cache would go with it.
    if awk -v root="$root" 'index($2, root "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
        echo "debian-root: mounts left under $root; not deleting it" >&2
        return 0
    fi
    if [ -n "$debian_root_own_archives" ]; then
        # What this copy downloaded goes into the shared cache for the next one.
        find "$debian_root_own_archives" -maxdepth 1 -name '*.deb' -links 1 \
            -exec ln -t "$debian_root_archives" {} + 2>/dev/null || true
        rm -rf "$debian_root_own_archives"
        debian_root_own_archives=""
    fi
    rm -rf "$root"
    root=""
}
debian_root_bind() {
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    debian_root_mounts+=("$root$2")
}

# A fresh copy of SUITE's pristine root in $root, mounted and ready for in_root; undone on exit.
debian_root_enter() {
    local suite="$1" pristine
    pristine=$(debian_root_pristine "$suite")
    debian_root_archives="$debian_root_cache/$suite-archives"
    mkdir -p "$debian_root_archives"
    root=$(mktemp -d "/var/tmp/halvrin-$suite.XXXXXX")
    trap debian_root_cleanup EXIT
    # apt locks its archives folder without waiting, so copies sharing one fail by chance when two run at
    # once: each copy gets a folder of its own beside the cache, holding the cached archives as hard links
    # (no copying), and gives back what it fetched when it is done.
    debian_root_own_archives=$(mktemp -d "$debian_root_cache/$suite-archives.copy.XXXXXX")
    mkdir "$debian_root_own_archives/partial"
    find "$debian_root_archives" -maxdepth 1 -name '*.deb' -exec ln -t "$debian_root_own_archives" {} +
    cp -a "$pristine/." "$root/"
    debian_root_sources "$suite" | awk '{ print "deb", $1, $2, "main" }' >"$root/etc/apt/sources.list"
    rm -f "$root/etc/apt/sources.list.d/"*.sources
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc" && debian_root_mounts+=("$root/proc")
    debian_root_bind /sys /sys
    debian_root_bind /dev /dev
    debian_root_bind /dev/pts /dev/pts
    debian_root_bind /dev/shm /dev/shm
    debian_root_bind "$debian_root_own_archives" /var/cache/apt/archives
    debian_root_bind "$debian_root_cache" "$debian_root_cache"
}

debian_root_lang=C.UTF-8
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root ${debian_root_lang:+LANG="$debian_root_lang"} \
        TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive ${CI:+CI="$CI"} \
        ${HALVRIN_CCACHE:+HALVRIN_CCACHE="$HALVRIN_CCACHE"} "$@"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    if [ $# -lt 2 ]; then
        sed -n '2,15p' "$0" >&2
        exit 2
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "debian-root: needs root (debootstrap, chroot, mounts)" >&2
        exit 1
    fi
    cd "$(dirname "$0")/.."
    suite="$1"
    shift
    project=""
    while [[ "${1:-}" == --* ]]; do
        case "$1" in
            --project) project=/root/halvrin ;;
            --no-locale) debian_root_lang="" ;;
            *) echo "debian-root: unknown option $1" >&2; exit 2 ;;
        esac
        shift
    done
    debian_root_enter "$suite"
    [ -z "${HALVRIN_ROOT_OUT:-}" ] || { mkdir -p "$HALVRIN_ROOT_OUT"; debian_root_bind "$HALVRIN_ROOT_OUT" /out; }
    if [ -n "$project" ]; then
        # git is not in a minimal root: the clone is made here and handed over whole.
        git clone -q --no-hardlinks "$PWD" "$root$project"
        status=0
        in_root bash -c 'cd "$1" && shift && exec "$@"' bash "$project" "$@" || status=$?
    else
        status=0
        in_root "$@" || status=$?
    fi
    exit "$status"
fi
