#!/usr/bin/env bash
# Start-up time (from spawn to the window being mapped) and settled resident memory of the calculator against
# two floors: a 222 x 158 Qt Widgets window with one line of text (FloorWindow) and the same window with
# nothing in it (BareWindow). The three take turns, in rotating order, on one virtual display; the fastest
# and the median run of each are compared. Usage: bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
ensure_mode_packages bench
ensure_packages dbus-daemon
runs="${1:-15}"

cmake --preset release >/dev/null
cmake --build --preset release --target halvrin floor_window bare_window map_watch >/dev/null
dir=build/release

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# A session bus, as every desktop has: without one, each Qt program spawns dbus-launch to look for one, which
# costs every program the same tens of milliseconds and hides part of their difference. No window manager:
# map_watch sees each window mapped straight onto the root. The server resets between the runs, so each
# start meets the same fresh server.
tests/support/session.sh --no-wm --reset bash -c '
    dir="$1"; runs="$2"
    programs=("halvrin:$dir/bin/halvrin" "label:$dir/bench/floor_window" "bare:$dir/bench/bare_window")
    # One unmeasured start of each warms the page cache and the font cache.
    for entry in "${programs[@]}"; do "$dir/bench/map_watch" 200 "${entry#*:}" >/dev/null; done
    for run in $(seq 0 $((runs - 1))); do
        for i in 0 1 2; do
            entry="${programs[$(((run + i) % 3))]}"
            result=$("$dir/bench/map_watch" 1000 "${entry#*:}") || exit 1
            echo "${entry%%:*} $result"
        done
    done
' bash "$dir" "$runs" >"$results"

awk -v runs="$runs" -f bench/runs.awk -f /dev/stdin "$results" <<'AWK'
    { time[$1] = time[$1] " " $2; rss[$1] = rss[$1] " " $3 }
    function ratios(floor) {
        printf "%-16s %9.2f %9.2f %11.2f %11.2f\n", "halvrin/" floor,
            lowest(time["halvrin"]) / lowest(time[floor]), median(time["halvrin"]) / median(time[floor]),
            lowest(rss["halvrin"]) / lowest(rss[floor]), median(rss["halvrin"]) / median(rss[floor])
    }
    END {
        if (!("halvrin" in time)) exit 1
        printf "%d alternating runs; label: one-label window, bare: empty window (both 222 x 158)\n", runs
        printf "%-16s %19s %23s\n", "", "mapped (ms)", "RSS (KiB)"
        printf "%-16s %9s %9s %11s %11s\n", "", "fastest", "median", "lowest", "median"
        for (k = 1; k <= 3; k++) {
            name = k == 1 ? "halvrin" : k == 2 ? "label" : "bare"
            printf "%-16s %9.1f %9.1f %11d %11d\n", name, lowest(time[name]), median(time[name]),
                lowest(rss[name]), median(rss[name])
        }
        ratios("label")
        ratios("bare")
        ok = lowest(time["halvrin"]) <= 1.15 * lowest(time["label"]) && median(time["halvrin"]) <= 1.15 * median(time["label"]) &&
             median(rss["halvrin"]) <= 1.10 * median(rss["label"])
        printf "target against the one-label window (time 1.15x, memory 1.10x): %s\n", ok ? "met" : "NOT met"
    }
AWK
