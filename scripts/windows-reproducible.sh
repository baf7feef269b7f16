#!/usr/bin/env bash
# Two builds of the Windows downloads from clean clones of this checkout's last commit, in folders of
# different names and depths, must give the same programs, zip and installer byte for byte; prints their
# SHA256 sums. Dates come from the last commit (SOURCE_DATE_EPOCH), the build folder is mapped out of the
# objects, the linker writes no time stamp, and the installer's clock is stopped (packaging/windows/package.py).
# Usage: scripts/windows-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler itself must give the same bytes in both folders, not a cache that saw the first.
export CCACHE_DISABLE=1
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
work=$(mktemp -d /var/tmp/halvrin-windows-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

folders=("$work/a/halvrin" "$work/second/build-place/halvrin-1.0")
for folder in "${folders[@]}"; do
    git clone -q --no-hardlinks "$PWD" "$folder"
    git -C "$folder" checkout -q "$commit"
    (
        cd "$folder"
        cmake --preset windows -DBUILD_TESTING=OFF --no-warn-unused-cli >/dev/null
        nice cmake --build --preset windows -j2 --target windows_packages >/dev/null
    )
done

status=0
for file in bin/halvrin.exe bin/halvrin.com "halvrin-*-x64.zip" "halvrin-*-x64.msi"; do
    # shellcheck disable=SC2206  # the pattern is meant to expand
    first=(${folders[0]}/build/windows/$file)
    second=(${folders[1]}/build/windows/$file)
    if cmp -s "${first[0]}" "${second[0]}"; then
        echo "reproducible: $(basename "${first[0]}") identical, sha256 $(sha256sum "${first[0]}" | cut -d' ' -f1)"
    else
        echo "FAIL: $(basename "${first[0]}") differs between the two clones"
        status=1
    fi
done
echo "(commit ${commit:0:12})"
exit "$status"
