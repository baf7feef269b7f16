#!/usr/bin/env bash
# Every text the window can show (tests/trace/DomainDump.cpp), computed by this machine's x86_64 Linux build
# and by another build, compared line by line with "." and with "," as the decimal separator.
# Usage: scripts/domain-compare.sh NAME COMMAND...     COMMAND runs the other build's domain_dump; it gets the
#                                                       separator as its last argument
# Windows writes its lines with CR LF; line ends aside, the texts must be the same byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
name="$1"
shift
cmake --preset dev >/dev/null
cmake --build --preset dev --target domain_dump >/dev/null
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
status=0
for separator in . ,; do
    build/dev/tests/trace/domain_dump "$separator" >"$here/x86_64.txt"
    "$@" "$separator" | tr -d '\r' >"$here/$name.txt"
    lines=$(wc -l <"$here/x86_64.txt")
    differing=$(diff "$here/x86_64.txt" "$here/$name.txt" | grep -c '^[<>]' || true)
    echo "$name: whole domain with \"$separator\", $lines texts compared with x86_64 Linux, $differing lines differ"
    [ "$lines" -eq 94757 ] && [ "$differing" -eq 0 ] || status=1
done
exit "$status"
