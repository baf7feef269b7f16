#!/usr/bin/env bash
# Two builds of the Debian package from clean clones of this checkout's last commit, in folders of different
# names and depths, must give byte-identical .deb files. Dates come from the last commit (SOURCE_DATE_EPOCH),
# and dpkg-buildflags' -ffile-prefix-map keeps the folder out of the program.
# Usage: scripts/reproducible-test.sh [DEB COMMIT]     (the `app` preset: the program and its package files only)
#   DEB COMMIT   a package already built in this checkout at COMMIT: when the checkout is still exactly that
#                commit (nothing committed since, nothing changed, nothing untracked), it stands for the first
#                build and only one clean clone is built.
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler itself must give the same bytes in both folders, not a cache that saw the first.
export CCACHE_DISABLE=1
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
work=$(mktemp -d /var/tmp/halvrin-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

debs=()
folders=("$work/a/halvrin" "$work/second/build-place/halvrin-1.0")
if [ -n "${2:-}" ] && [ "$2" = "$commit" ] && [ -z "$(git status --porcelain)" ]; then
    debs+=("$(realpath "$1")")
    folders=("${folders[1]}")
fi
for folder in "${folders[@]}"; do
    git clone -q --no-hardlinks "$PWD" "$folder"
    git -C "$folder" checkout -q "$commit"
    (
        cd "$folder"
        cmake --preset app >/dev/null
        cmake --build --preset app -j2 >/dev/null
        cd build/app
        cpack -G DEB >/dev/null
    )
    debs+=("$(ls "$folder"/build/app/halvrin_*.deb)")
done

if cmp -s "${debs[0]}" "${debs[1]}"; then
    echo "reproducible: identical, sha256 $(sha256sum "${debs[0]}" | cut -d' ' -f1) (commit ${commit:0:12})"
    exit 0
fi
echo "FAIL: the two packages differ"
for deb in "${debs[@]}"; do
    echo "== $deb"
    dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | sort -k6
    mkdir -p "$deb.x" && dpkg-deb -x "$deb" "$deb.x" && (cd "$deb.x" && find . -type f -exec sha256sum {} + | sort -k2)
done
exit 1
