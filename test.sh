#!/usr/bin/env bash
# Builds and runs every test. Usage: ./test.sh [dev|asan|release]   (default: dev)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-deps.sh
ensure_packages
ensure_locales

preset="${1:-dev}"
# The locales exist now, so a test that cannot switch to one must fail rather than skip.
export HALVRIN_REQUIRE_LOCALES=1
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
