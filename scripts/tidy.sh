#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over the program's own sources: the libraries, the command line, the window, the
# benchmarks and the packaging tool. Tests are left out: the test frameworks' macros are not ours to restyle.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the sources include is generated (uic's and moc's headers): clang-tidy reads the sources, and the
# build itself is proven by the modes that run what they build.
cmake --preset tidy -DCMAKE_GLOBAL_AUTOGEN_TARGET=ON >/dev/null
cmake --build --preset tidy --target autogen >/dev/null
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
