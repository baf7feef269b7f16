#!/usr/bin/env bash
# Builds the page and serves it on this machine alone (./run.sh web).
# Usage: web/serve.sh [PORT]      (default 8000; HALVRIN_WEB_PORT too)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-${HALVRIN_WEB_PORT:-8000}}"
web/build.sh build/web
echo "The calculator: http://127.0.0.1:$port/   (Ctrl-C stops it)"
# Python's server sends .wasm as application/wasm, which the browser needs to compile it while it loads.
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
