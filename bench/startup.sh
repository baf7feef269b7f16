#!/usr/bin/env bash
# Start-up time (to the window being mapped) and settled resident memory of the calculator against a
# minimal Qt Widgets window, alternating, on one virtual display. Usage: bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
ensure_packages
runs="${1:-15}"

cmake --preset release >/dev/null
cmake --build --preset release --target halvrin floor_window map_watch >/dev/null
dir=build/release

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" xvfb-run --auto-servernum --server-args="-screen 0 640x480x24" bash -c '
    dir="$1"; runs="$2"
    # One unmeasured start of each warms the page cache and the font cache.
    "$dir/bench/map_watch" 200 "$dir/ui/halvrin" >/dev/null
    "$dir/bench/map_watch" 200 "$dir/bench/floor_window" >/dev/null
    for _ in $(seq "$runs"); do
        echo "halvrin $("$dir/bench/map_watch" 1000 "$dir/ui/halvrin")"
        echo "floor $("$dir/bench/map_watch" 1000 "$dir/bench/floor_window")"
    done
' bash "$dir" "$runs" | awk '
    { time[$1] = time[$1] " " $2; rss[$1] = rss[$1] " " $3 }
    function median(list,   n, v, i, j, t) {
        n = split(list, v, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
        ht = median(time["halvrin"]); ft = median(time["floor"])
        hr = median(rss["halvrin"]); fr = median(rss["floor"])
        printf "%-8s %12s %12s\n", "", "mapped (ms)", "RSS (KiB)"
        printf "%-8s %12.1f %12d\n", "halvrin", ht, hr
        printf "%-8s %12.1f %12d\n", "floor", ft, fr
        printf "%-8s %12.2f %12.2f\n", "ratio", ht / ft, hr / fr
    }'
