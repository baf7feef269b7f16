#!/usr/bin/env bash
# Where the start-up time goes, phase by phase, in the calculator and the two floor windows (label: one line of text; bare: empty): the median wall
# time of each phase over alternating runs (noisy on a busy machine), and the instructions each phase executes
# under callgrind (repeatable). Uses the measurement build (preset "marks"), whose marks print phase times.
# Usage: bench/startup-phases.sh [RUNS]
# BASELINE=path/to/an/older/marks/build/bin/halvrin adds that program to the comparison, as "baseline".
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-deps.sh
ensure_mode_packages bench
ensure_packages valgrind
runs="${1:-9}"

cmake --preset marks >/dev/null
cmake --build --preset marks --target halvrin floor_window bare_window map_watch >/dev/null
dir=build/marks

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The session bench/startup.sh measures in: a session bus, no window manager, a server reset between runs.
tests/support/session.sh --no-wm --reset bash -c '
    dir="$1"; runs="$2"; work="$3"; baseline="$4"
    programs="halvrin:$dir/bin/halvrin label:$dir/bench/floor_window bare:$dir/bench/bare_window"
    [ -z "$baseline" ] || programs="baseline:$baseline $programs"
    for entry in $programs; do "$dir/bench/map_watch" 200 "${entry#*:}" >/dev/null 2>&1; done  # warm the caches
    for _ in $(seq "$runs"); do
        for entry in $programs; do
            name="${entry%%:*}"
            mapped=$("$dir/bench/map_watch" 300 "${entry#*:}" 2>"$work/marks")
            awk -v n="$name" "/^mark /{ printf \"%s|%s|%s\\n\", n, substr(\$0, 6, 24), \$(NF - 1) }
                /^mark first frame /{ frame = \$(NF - 3) }
                END { printf \"%s|= first frame from spawn|%s\\n\", n, frame }" "$work/marks"
            echo "$name|= mapped from spawn|${mapped%% *}"
        done
    done >"$work/wall"
    for entry in $programs; do
        name="${entry%%:*}"
        HALVRIN_MARKS_QUIT=1 valgrind --tool=callgrind --trace-children=yes --dump-before="StartupMark*" \
            --callgrind-out-file="$work/cg.$name" "${entry#*:}" >/dev/null 2>"$work/cg.$name.log"
        # Dump N holds what ran up to the N-th mark; the phase names come from the marks printed.
        grep "^mark " "$work/cg.$name.log" | cut -c6-29 | sed "s/ *$//" | nl -ba -w1 -s"|" |
            while IFS="|" read -r number phase; do
                echo "$name|$phase|$(awk "/^totals:/{ print \$2 }" "$work/cg.$name.$number")"
            done
    done >"$work/instructions"
' bash "$dir" "$runs" "$work" "${BASELINE:+$(realpath "$BASELINE")}"

awk -F'|' '
    function median(list,   n, v, i, j, t) {
        n = split(list, v, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    FNR == NR { sub(/ +$/, "", $2); key = $1 "|" $2; if (!(key in wall)) order[++count] = key; wall[key] = wall[key] " " $3; next }
    { instr[$1 "|" $2] = $3; total[$1] += $3 }
    END {
        printf "%-8s %-24s %12s %14s\n", "program", "phase (ends at)", "median ms", "instructions"
        for (k = 1; k <= count; k++) {
            split(order[k], part, "|")
            if (part[1] != last && last != "") printf "%-8s %-24s %12s %14d\n", last, "sum to first frame", "", total[last]
            last = part[1]
            shown = (order[k] in instr) ? sprintf("%14d", instr[order[k]]) : sprintf("%14s", "")
            printf "%-8s %-24s %12.2f %s\n", part[1], part[2], median(wall[order[k]]), shown
        }
        printf "%-8s %-24s %12s %14d\n", last, "sum to first frame", "", total[last]
    }' "$work/wall" "$work/instructions"
echo "(each phase ends at the mark named; '=' lines count from the spawn; map_watch sees the window mapped"
echo " before the first paint starts; instructions: callgrind, one run, the last phase is the program's own)"
