#!/usr/bin/env bash
# The number formatting and trace model built for 64-bit ARM Linux, where long double is IEEE quad rather
# than x87 extended, and their tests run there under qemu-user, the whole-domain test and the corpus of exact
# 80-bit inputs included. Then every text the window can show, the heating models' answers as bits and the
# command line's answers, computed on both architectures, compared line by line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64

scripts/domain-compare.sh aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/tests/trace/domain_dump
scripts/heating-compare.sh aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/tests/trace/heating_dump
scripts/cli-compare.sh aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/bin/halvrin
