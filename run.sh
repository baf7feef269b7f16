#!/usr/bin/env bash
# Builds the calculator (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-deps.sh
ensure_packages

cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/ui/halvrin "$@"
