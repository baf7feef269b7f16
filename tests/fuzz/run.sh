#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, ASan + UBSan) and runs them for a while, sharing the time: FloatToEng,
# then the command line's readers (batch, quantities, arguments).
# Usage: tests/fuzz/run.sh [SECONDS]     (default 60 in all; ./test.sh fuzz runs the CI smoke run)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target float_to_eng_fuzz cli_parser_fuzz >/dev/null
each=$(((seconds + 1) / 2))

# New inputs go to scratch corpora; the seeds in the repository stay small and fixed.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir "$corpus/format" "$corpus/cli"
echo "fuzz: FloatToEng for $each s"
build/fuzz/tests/fuzz/float_to_eng_fuzz -max_total_time="$each" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ "$corpus/format" tests/fuzz/seeds
echo "fuzz: the command line's readers for $each s"
build/fuzz/tests/fuzz/cli_parser_fuzz -max_total_time="$each" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/cli- "$corpus/cli" tests/fuzz/cli-seeds
