#!/usr/bin/env bash
# The heating models' answers as exact bits (tests/trace/HeatingDump.cpp), computed by this machine's x86_64
# Linux build and by another build, compared line by line: where the bits agree, every text made from them does.
# Usage: scripts/heating-compare.sh NAME COMMAND...     COMMAND runs the other build's heating_dump
set -euo pipefail
cd "$(dirname "$0")/.."
name="$1"
shift
cmake --preset dev >/dev/null
cmake --build --preset dev --target heating_dump >/dev/null
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
build/dev/tests/trace/heating_dump >"$here/x86_64.txt"
"$@" | tr -d '\r' >"$here/$name.txt"
lines=$(wc -l <"$here/x86_64.txt")
differing=$(diff "$here/x86_64.txt" "$here/$name.txt" | grep -c '^[<>]' || true)
echo "$name: heating models, $lines rises, currents and widths compared bit for bit with x86_64 Linux, $differing lines differ"
[ "$lines" -eq 71784 ] && [ "$differing" -eq 0 ]
