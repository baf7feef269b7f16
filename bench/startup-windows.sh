#!/usr/bin/env bash
# Start-up of the Windows window under Wine: time from spawning `wine halvrin.exe` to its window being mapped
# on the X display, against a Win32 window showing one label (bench/windows/FloorWindow.cpp, same manifest
# and link). Both run on one virtual display with one Wine server already up, taking turns; the fastest and
# the median run of each are compared. Usage: bench/startup-windows.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
ensure_mode_packages bench
ensure_mode_packages windows
runs="${1:-15}"

cmake --preset release >/dev/null
cmake --build --preset release --target map_watch >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target halvrin_exe floor_window_win32 >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# No window manager: map_watch sees each window mapped straight onto the root.
tests/support/session.sh --no-wm bash -c '
    runs="$1"
    build=build/windows
    scripts/wine.sh "$build" stop
    scripts/wine.sh "$build" start
    trap "scripts/wine.sh \"$build\" stop" EXIT
    programs=("halvrin:$build/bin/halvrin.exe" "label:$build/bench/windows/floor_window_win32.exe")
    watch() { build/release/bench/map_watch -t 20000 "$1" scripts/wine.sh "$build" "$2"; }
    # One unmeasured start of each warms the page cache and Wine'"'"'s.
    for entry in "${programs[@]}"; do watch 200 "${entry#*:}" >/dev/null; done
    for run in $(seq 0 $((runs - 1))); do
        for i in 0 1; do
            entry="${programs[$(((run + i) % 2))]}"
            result=$(watch 100 "${entry#*:}") || exit 1
            echo "${entry%%:*} $result"
        done
    done
' bash "$runs" >"$results"

awk -v runs="$runs" -f bench/runs.awk -f /dev/stdin "$results" <<'AWK'
    { time[$1] = time[$1] " " $2 }
    END {
        if (!("halvrin" in time) || !("label" in time)) exit 1
        printf "%d alternating runs under Wine; label: a Win32 window with one label (222 x 158)\n", runs
        printf "%-16s %19s\n", "", "mapped (ms)"
        printf "%-16s %9s %9s\n", "", "fastest", "median"
        printf "%-16s %9.1f %9.1f\n", "halvrin.exe", lowest(time["halvrin"]), median(time["halvrin"])
        printf "%-16s %9.1f %9.1f\n", "one-label", lowest(time["label"]), median(time["label"])
        fast = lowest(time["halvrin"]) / lowest(time["label"]); mid = median(time["halvrin"]) / median(time["label"])
        printf "%-16s %9.2f %9.2f\n", "halvrin/label", fast, mid
        printf "target (1.10x): %s\n", fast <= 1.10 && mid <= 1.10 ? "met" : "NOT met"
    }
AWK
