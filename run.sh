#!/usr/bin/env bash
# Builds the calculator (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-deps.sh
ensure_packages "${HALVRIN_APP_PACKAGES[@]}"

# The program alone: no tests or benchmarks to build, and none of their packages to install.
cmake --preset app >/dev/null
cmake --build --preset app
exec build/app/bin/halvrin "$@"
