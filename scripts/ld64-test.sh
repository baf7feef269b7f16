#!/usr/bin/env bash
# The core built as for a platform whose long double is only a double (MSVC, Apple's arm64), here on x86-64
# with GCC's -mlong-double-64: its own extended type then carries every value (format/Extended.h). Its tests
# run, the corpus of exact 80-bit inputs among them; left out are those whose inputs are decimal long double
# literals or whose reference is the platform's long double (here a double), listed in the ld64 test preset.
# Then every text of the window's domain, the heating models' answers as bits and the command line's answers,
# compared with x86_64's.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ld64 >/dev/null
nice cmake --build --preset ld64
ctest --preset ld64
scripts/domain-compare.sh ld64 build/ld64/tests/trace/domain_dump
scripts/heating-compare.sh ld64 build/ld64/tests/trace/heating_dump
scripts/cli-compare.sh ld64 build/ld64/bin/halvrin
