#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over the program's own sources: the libraries, the command line, the window, the
# benchmarks and the packaging tool. Tests are left out: the test frameworks' macros are not ours to restyle.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tidy >/dev/null
cmake --build --preset tidy >/dev/null  # generates the uic and moc headers the sources include
mapfile -t sources < <(git ls-files 'format/*.cpp' 'trace/*.cpp' 'cli/*.cpp' 'ui/*.cpp' 'bench/*.cpp' 'packaging/*.cpp')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
run-clang-tidy -quiet -p build/tidy "${sources[@]}" >"$report" 2>&1 || status=$?
grep -E 'warning:|error:' -A3 "$report" || true
if [ "$status" -ne 0 ]; then
    echo "tidy: findings above"
    exit 1
fi
echo "tidy: clean"
