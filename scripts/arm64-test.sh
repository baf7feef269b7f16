#!/usr/bin/env bash
# The number formatting and trace model built for 64-bit ARM Linux, where long double is IEEE quad rather
# than x87 extended, and their tests run there under qemu-user, the whole-domain test included. Then every
# text the window can show, computed on both architectures, compared line by line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64

exec scripts/domain-compare.sh aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/tests/trace/domain_dump
