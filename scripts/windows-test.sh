#!/usr/bin/env bash
# Everything for Windows, built here with MinGW-w64 and proven under Wine:
#   1. every Windows target cross-built with the project's warnings as errors, and the downloads (zip, MSI);
#   2. the programs need no DLL beyond Windows' own and together stay under 4 MiB;
#   3. on a private X display with one Wine server: the suites through CTest (format/, trace/, typeahead/,
#      cli/, os/, win32/), every text of the domain and 30,000 batch lines of halvrin.com compared with this
#      machine's Linux build, the command-line program tests against halvrin.com (its answer equal to the
#      window's over the whole domain too), halvrin.exe driven from outside at 96 and 144 dpi, and the
#      installer installed, upgraded and uninstalled;
#   4. two clean clones build the same programs, zip and installer byte for byte (SHA256 sums printed).
# Usage: scripts/windows-test.sh [--docs]     (--docs: the window's screenshots into docs/ as well)
set -euo pipefail
cd "$(dirname "$0")/.."
docs=""
[ "${1:-}" != --docs ] || docs=docs
build=build/windows

cmake --preset windows >/dev/null
nice cmake --build --preset windows
nice cmake --build --preset windows --target windows_packages >/dev/null

# Windows' own DLLs only: the C++ runtime and the threads library are linked in.
own="kernel32.dll user32.dll gdi32.dll comctl32.dll ole32.dll oleaut32.dll msvcrt.dll advapi32.dll shell32.dll"
total=0
for program in "$build"/bin/*; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z'); do
        [[ " $own " == *" $dll "* ]] || { echo "FAIL: $(basename "$program") needs $dll"; exit 1; }
    done
    total=$((total + $(stat -c %s "$program")))
done
echo "windows: programs $(cd "$build/bin" && ls | tr '\n' ' ')together $total bytes (limit 4 MiB), Windows' own DLLs only"
[ "$total" -lt $((4 * 1024 * 1024)) ]

# The locale the tests switch to is Wine's own (no locales to generate): one that cannot be had must fail.
export HALVRIN_REQUIRE_LOCALES=1
tests/support/session.sh --screen 1024x768x24 bash -c '
    set -euo pipefail
    build="$1"
    docs="$2"
    # A server left from before may hold another display: this session'"'"'s own.
    scripts/wine.sh "$build" stop
    scripts/wine.sh "$build" start
    trap "scripts/wine.sh \"$build\" stop" EXIT
    ctest --preset windows
    scripts/domain-compare.sh windows scripts/wine.sh "$build" "$build/tests/trace/domain_dump.exe"
    scripts/heating-compare.sh windows scripts/wine.sh "$build" "$build/tests/trace/heating_dump.exe"
    # The 30,000 lines go through halvrin.com in one call per variant: a Wine start per line would take hours.
    scripts/cli-compare.sh windows scripts/wine.sh "$build" "$build/bin/halvrin.com"
    python3 tests/program/cli_program.py "$build/bin/halvrin.com" "$build"
    python3 tests/program/cli_domain.py "$build/bin/halvrin.com" build/dev/tests/trace/domain_dump "$build"
    tests/program/windows_window_test.sh "$build" $docs
    tests/program/windows_msi_test.sh "$build"
' bash "$build" "$docs"

scripts/windows-reproducible.sh
