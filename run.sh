#!/usr/bin/env bash
# Builds the calculator (installing what is missing) and starts it.
#   ./run.sh [ARGS]     the window, or the command line with options of its own
#   ./run.sh web [PORT] the page, served on 127.0.0.1 for a browser (web/serve.sh)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-deps.sh
if [ "${1:-}" = web ]; then
    ensure_packages emscripten python3
    exec web/serve.sh "${@:2}"
fi
ensure_packages "${HALVRIN_APP_PACKAGES[@]}"

# The program alone: no tests or benchmarks to build, and none of their packages to install.
cmake --preset app >/dev/null
cmake --build --preset app
exec build/app/bin/halvrin "$@"
