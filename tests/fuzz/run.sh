#!/usr/bin/env bash
# Builds the FloatToEng fuzzer (clang, libFuzzer, ASan + UBSan) and runs it for a while.
# Usage: tests/fuzz/run.sh [SECONDS]     (default 60; ./test.sh fuzz runs the CI smoke run)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target float_to_eng_fuzz >/dev/null

# New inputs go to a scratch corpus; the seeds in the repository stay small and fixed.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
build/fuzz/tests/fuzz/float_to_eng_fuzz -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ "$corpus" tests/fuzz/seeds
