#!/usr/bin/env bash
# The command line against its two floors, side by side, and the ratios:
#   one answer   `halvrin --width 20` against a C++ program that prints one line (bench/OneLine.cpp),
#                both started directly by hyperfine (no shell); target 2x
#   batch        `halvrin --batch` over a million lines "weight,width,length,current,temperature" against
#                `awk -F,` parsing and summing the same five fields; target 3x
# Wall times are the mean of alternating runs; on a busy machine they scatter, so the CPU time (user + system,
# which other programs on the machine disturb less) is given beside them.
# Usage: bench/cli.sh [RUNS]        (default 200 runs of each single answer, 5 of each batch)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
ensure_packages
ensure_packages hyperfine mawk
runs="${1:-200}"
batch_runs=5

cmake --preset release >/dev/null
cmake --build --preset release --target halvrin one_line >/dev/null
halvrin=build/release/bin/halvrin
one_line=build/release/bench/one_line

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A million lines, the same on every run: every weight, widths and lengths over the sliders, currents from
# 0.1 to 10 A and temperatures from -40 to 125 degrees C.
awk 'BEGIN {
    split("1 2 3 6 9", weight, " "); seed = 12345
    for (i = 0; i < 1000000; i++) {
        seed = (seed * 1103515245 + 12345) % 2147483648
        printf "%d,%d,%d,%.3f,%d\n", weight[seed % 5 + 1], 4 + seed % 197, 5 + int(seed / 197) % 96,
            0.1 + (seed % 9901) / 1000, -40 + int(seed / 7) % 166
    }
}' >"$work/traces.csv"
sum_fields='{ w += $1; x += $2; l += $3; c += $4; t += $5 } END { print w, x, l, c, t }'

hyperfine -N --style none --warmup 20 --runs "$runs" --export-json "$work/one.json" \
    "$halvrin --width 20" "$one_line" >/dev/null
hyperfine --style none --warmup 1 --runs "$batch_runs" --export-json "$work/batch.json" \
    "$halvrin --batch <$work/traces.csv >/dev/null" "awk -F, '$sum_fields' $work/traces.csv >/dev/null" >/dev/null

python3 - "$work/one.json" "$work/batch.json" <<'PYTHON'
import json
import statistics
import sys

def measures(path):
    results = json.load(open(path))["results"]
    return [(r["mean"], statistics.median(r["times"]), r["user"] + r["system"]) for r in results]

(one_ms, one_med, one_cpu), (floor_ms, floor_med, floor_cpu) = measures(sys.argv[1])
(batch_s, batch_med, batch_cpu), (awk_s, awk_med, awk_cpu) = measures(sys.argv[2])
print(f"{'':34} {'wall mean':>10} {'wall median':>12} {'CPU':>10}")
print(f"{'halvrin --width 20':34} {one_ms * 1e3:8.2f}ms {one_med * 1e3:10.2f}ms {one_cpu * 1e3:8.2f}ms")
print(f"{'one-line C++ program':34} {floor_ms * 1e3:8.2f}ms {floor_med * 1e3:10.2f}ms {floor_cpu * 1e3:8.2f}ms")
print(f"{'halvrin --batch, 1e6 lines':34} {batch_s:9.3f}s {batch_med:11.3f}s {batch_cpu:9.3f}s")
print(f"{'awk -F, summing the fields':34} {awk_s:9.3f}s {awk_med:11.3f}s {awk_cpu:9.3f}s")
one_ratio, batch_ratio = one_ms / floor_ms, batch_s / awk_s
print(f"one answer : one-line program  {one_ratio:5.2f}x wall (median {one_med / floor_med:.2f}x, "
      f"CPU {one_cpu / floor_cpu:.2f}x)   target 2x: {'met' if one_ratio <= 2 else 'NOT met'}")
print(f"batch : awk                    {batch_ratio:5.2f}x wall (median {batch_med / awk_med:.2f}x, "
      f"CPU {batch_cpu / awk_cpu:.2f}x)   target 3x: {'met' if batch_ratio <= 3 else 'NOT met'}")
PYTHON
