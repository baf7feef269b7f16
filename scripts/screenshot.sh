#!/usr/bin/env bash
# Starts the real program on a virtual display and saves a picture of its window.
# Usage: scripts/screenshot.sh BINARY OUTPUT.png [extra environment assignments...]
set -euo pipefail
binary="$1"
output="$2"
shift 2

xvfb-run --auto-servernum --server-args="-screen 0 640x400x24" \
    env "$@" bash -c '
        "$0" & pid=$!
        for _ in $(seq 50); do
            sleep 0.1
            xwininfo -root -tree 2>/dev/null | grep -q "\"Halvrin 1.0\"" && break
        done
        sleep 0.5
        import -window root -crop 420x280+0+0 "$1"
        kill "$pid"
    ' "$binary" "$output"
