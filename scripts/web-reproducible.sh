#!/usr/bin/env bash
# Two builds of the page's zip from clean clones of this checkout's last commit, in folders of different names
# and depths, must give the same bytes; prints its SHA256 sum.
# Usage: scripts/web-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse HEAD)
work=$(mktemp -d /var/tmp/halvrin-web-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

folders=("$work/a/halvrin" "$work/second/build-place/halvrin-1.0")
for folder in "${folders[@]}"; do
    git clone -q --no-hardlinks "$PWD" "$folder"
    git -C "$folder" checkout -q "$commit"
    (cd "$folder" && web/package.sh >/dev/null)
done

first=("${folders[0]}"/build/halvrin-*-web.zip)
second=("${folders[1]}"/build/halvrin-*-web.zip)
if cmp -s "${first[0]}" "${second[0]}"; then
    echo "reproducible: $(basename "${first[0]}") identical, sha256 $(sha256sum "${first[0]}" | cut -d' ' -f1) (commit ${commit:0:12})"
else
    echo "FAIL: $(basename "${first[0]}") differs between the two clones (commit ${commit:0:12})"
    (cd "$work" && for f in "${folders[@]}"; do unzip -o -q "$f"/build/halvrin-*-web.zip -d "$f/unzipped"; done
        diff -r "${folders[0]}/unzipped" "${folders[1]}/unzipped" | head -20) || true
    exit 1
fi
