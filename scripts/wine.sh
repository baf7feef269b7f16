#!/usr/bin/env bash
# The Wine a Windows build runs in: a prefix of its own inside the build folder (never ~/.wine), quiet, and
# with nothing written to the desktop's menus or file associations.
#   scripts/wine.sh BUILD_DIR start        make the prefix if need be and start its wineserver, which stays
#                                          until stopped: without it each program waits for Wine to start
#                                          (and first to set up) its helpers, which can hang a test
#   scripts/wine.sh BUILD_DIR stop         end that wineserver and every Windows program of the prefix
#   scripts/wine.sh BUILD_DIR PROGRAM ARG...   run a Windows program there (CTest's cross-compiling emulator)
#   scripts/wine.sh BUILD_DIR env COMMAND...   run a host command with the prefix's environment (wineserver,
#                                          msiexec through wine, reg)
set -euo pipefail
build=$(realpath "$1")
shift
export WINEPREFIX="$build/wine" WINEDEBUG="${WINEDEBUG:--all}" WINEARCH=win64
# winemenubuilder writes menus and file associations into the user's desktop; Mono and Gecko are neither
# needed nor to be fetched.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
# Every Windows program starts with address randomisation off. Wine needs a few fixed addresses in the low
# 2 GiB (the shared user data at 0x7ffe0000 first); its preloader reserves them before anything else is
# mapped, but Debian 12's Wine has none, so where the loader's own memory lands decides: a few starts in
# ten thousand ended with status 1 before reaching the wineserver, silently under WINEDEBUG=-all, seen as a
# program test failing by chance. Laid out the same way every time, a start that works once always works.
fixed_layout=(setarch "$(uname -m)" --addr-no-randomize)

case "${1:-}" in
    start)
        mkdir -p "$WINEPREFIX"
        # Its output goes nowhere: a persistent server would hold a caller's pipe open for as long as it runs.
        wineserver -p >/dev/null 2>&1 </dev/null
        # Sets the prefix up the first time, and otherwise waits until its helpers are running.
        "${fixed_layout[@]}" wineboot -i >/dev/null 2>&1 </dev/null
        ;;
    stop)
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
        ;;
    env) shift; exec "${fixed_layout[@]}" "$@" ;;
    *) exec "${fixed_layout[@]}" wine "$@" ;;
esac
