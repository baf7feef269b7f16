#!/usr/bin/env bash
# The number formatting and trace model built for 64-bit ARM Linux, where long double is IEEE quad rather
# than x87 extended, and their tests run there under qemu-user, the whole-domain test included. Then every
# text the window can show, computed on both architectures, compared line by line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64

cmake --preset dev >/dev/null
cmake --build --preset dev --target domain_dump >/dev/null
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
build/dev/tests/trace/domain_dump >"$here/x86_64.txt"
qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/tests/trace/domain_dump >"$here/aarch64.txt"
lines=$(wc -l <"$here/x86_64.txt")
differing=$(diff "$here/x86_64.txt" "$here/aarch64.txt" | grep -c '^<' || true)
echo "arm64: whole domain, $lines texts compared with x86_64, $differing differ"
[ "$lines" -eq 94757 ] && [ "$differing" -eq 0 ]
