#!/usr/bin/env bash
# The command line's answers, computed by this machine's x86_64 Linux build and by another build, compared
# byte for byte: 30,000 batch lines of random widths, lengths, thicknesses, currents and temperatures in every
# unit, as text with "." and with the "," of de_DE, as JSON, and the messages for lines without an answer;
# each line with a current has the heating models' rises, and the same lines again with an allowed rise give
# their widths and currents (text and JSON) and, checked against a largest rise, the reports of the hot ones.
# Usage: scripts/cli-compare.sh NAME COMMAND...     COMMAND runs the other build's halvrin; it gets the
#                                                    options as its last arguments
set -euo pipefail
cd "$(dirname "$0")/.."
name="$1"
shift
cmake --preset dev >/dev/null
cmake --build --preset dev --target halvrin >/dev/null
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
python3 - "$here/batch.csv" <<'PY'
import random, sys
r = random.Random(26)
lines = ["weight,width,length,current,temperature"]
for _ in range(30000):
    width = r.choice(["%g" % r.uniform(0.1, 500), "%d" % r.randint(1, 300), "%.3f" % r.uniform(0.001, 20)])
    length = r.choice(["%g" % r.uniform(0.1, 1000), "%d" % r.randint(1, 3000)])
    current = r.choice(["", "%g" % r.uniform(0, 100), "%d" % r.randint(1, 50), "%gmA" % r.uniform(1, 5000),
                        "1e%d" % r.randint(-10, 10)])
    temperature = r.choice(["", "%g" % r.uniform(-200, 500), "%d" % r.randint(-50, 200), "20"])
    lines.append(",".join([r.choice("12369"), width + r.choice(["", "mil", "mm", "um", "in"]),
                           length + r.choice(["", "mm", "cm", "m", "um", "mil", "in"]), current, temperature]))
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
status=0
for variant in text json de_DE rise rise-json max-rise; do
    options=(--batch)
    locale=C.UTF-8
    case "$variant" in
        json) options+=(--json) ;;
        de_DE) locale=de_DE.UTF-8 ;;
        rise) options+=(--rise 10) ;;
        rise-json) options+=(--json --rise 25) ;;
        max-rise) options+=(--max-rise 30 --model ipc2221) ;;
    esac
    # Answers and messages each in a file of their own: how two streams interleave is no part of the answer.
    LC_ALL=$locale build/dev/bin/halvrin "${options[@]}" <"$here/batch.csv" >"$here/x86_64.out" \
        2>"$here/x86_64.err" || true
    LC_ALL=$locale "$@" "${options[@]}" <"$here/batch.csv" >"$here/$name.out" 2>"$here/$name.err" || true
    cat "$here/x86_64.out" "$here/x86_64.err" >"$here/x86_64.txt"
    cat "$here/$name.out" "$here/$name.err" | tr -d '\r' >"$here/$name.txt"
    lines=$(wc -l <"$here/x86_64.txt")
    differing=$(diff "$here/x86_64.txt" "$here/$name.txt" | grep -c '^[<>]' || true)
    echo "$name: command line, 30000 batch lines as $variant, $lines answers and messages compared with x86_64 Linux, $differing differ"
    # Each line has an answer or a complaint; with --max-rise a hot line has both.
    if [ "$variant" = max-rise ]; then
        [ "$lines" -gt 30000 ] && [ "$differing" -eq 0 ] || status=1
    else
        [ "$lines" -eq 30000 ] && [ "$differing" -eq 0 ] || status=1
    fi
done
exit "$status"
