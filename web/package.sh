#!/usr/bin/env bash
# The page's download beside the page: build/halvrin-VERSION-web.zip, from a fresh build of build/web.
# Dates in it are the last commit's (or SOURCE_DATE_EPOCH's), so a checkout of one commit always gives the same
# bytes (scripts/web-reproducible.sh checks it).
# Usage: web/package.sh      (prints the zip's path and SHA256 sum)
set -euo pipefail
cd "$(dirname "$0")/.."
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
version=$(sed -n 's/^project(Halvrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -rf build/web
web/build.sh build/web
zip="build/halvrin-$version-web.zip"
python3 web/zip.py "$zip" build/web --version "$version"
echo "$zip sha256 $(sha256sum "$zip" | cut -d' ' -f1)"
