#!/usr/bin/env bash
# Builds and runs the tests.
#   ./test.sh            unit, window and program tests (dev preset: Debug, warnings are errors)
#   ./test.sh asan       the same under AddressSanitizer + UBSan (leaks included)
#   ./test.sh release    the same, optimised
#   ./test.sh fuzz [S]   the fuzzers (FloatToEng, the command line) for S seconds in all (default 60)
#   ./test.sh package    builds the Debian package and checks it (installs it too where CI=true)
#   ./test.sh tidy       clang-tidy over the sources
#   ./test.sh arm64      the core and its tests for 64-bit ARM (cross compiler, qemu-user), compared with x86_64
#   ./test.sh ld64       the core and its tests where long double is only a double (-mlong-double-64), compared
#                        with x86_64
#   ./test.sh wasm       the formatter and trace model for WebAssembly (Debian's emscripten) under node, compared
#                        with x86_64
#   ./test.sh windows    the core, its tests, the window and the downloads for Windows (MinGW-w64), under Wine:
#                        suites, whole domain and 30,000 batch lines against Linux, the window driven at 96 and
#                        144 dpi, the installer, reproducibility (scripts/windows-test.sh)
#   ./test.sh orca       the Orca screen reader hears every kind of change (tests/program/orca_test.sh)
#   ./test.sh desktop    the real program on X11 (light and dark palettes, contrast, identity) and Wayland
#   ./test.sh web        the page (web/): its WebAssembly core under node against the Linux build's texts, the
#                        page in Chromium driven by keys, its accessibility tree and axe-core, and in Firefox
#                        and WebKitGTK (web/test.sh)
#   ./test.sh web-texts  only the page's texts under node against the Linux build's (no browser)
#   ./test.sh web-orca   only Orca reading the page in Chromium (no npm)
#   ./test.sh debian13   in a pristine Debian 13 made with debootstrap (scripts/debian-root.sh, cached): the
#                        default run, the package check with its install test, the Orca test, the page's
#                        texts from that release's emscripten, and Orca reading the page in its Chromium
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-deps.sh
mode="${1:-dev}"
ensure_mode_packages "$mode"
use_compiler_cache
case "$mode" in dev | asan | release | tidy | arm64 | ld64 | windows | orca | desktop | web | web-texts | web-orca) ensure_locales ;; esac

case "$mode" in
    fuzz) exec tests/fuzz/run.sh "${2:-60}" ;;
    package) exec scripts/package-test.sh ;;
    tidy) exec scripts/tidy.sh ;;
    arm64) exec scripts/arm64-test.sh ;;
    ld64) exec scripts/ld64-test.sh ;;
    wasm) exec scripts/wasm-test.sh ;;
    windows) exec scripts/windows-test.sh "${@:2}" ;;
    web) exec web/test.sh ;;
    web-texts) exec web/test.sh --texts ;;
    web-orca) exec web/test.sh --orca ;;
    orca)
        cmake --preset dev >/dev/null
        cmake --build --preset dev --target halvrin
        # Logging rules of the caller's would change what the program writes, which the test checks.
        exec env -u QT_LOGGING_RULES -u QT_LOGGING_CONF tests/support/session.sh --a11y --locale C.UTF-8 \
            --program-log --program build/dev/bin/halvrin tests/program/orca_test.sh ;;
    debian13)
        # A clean clone of the last commit, so that the root's own test.sh installs everything it needs.
        # No LANG there: a fresh server, container or minimal install has none, and the README's commands must
        # hold in its C locale.
        as_root scripts/debian-root.sh trixie --project --no-locale bash -c \
            'set -e; ./test.sh; HALVRIN_INSTALL_TEST=1 ./test.sh package; ./test.sh orca; ./test.sh web-texts; ./test.sh web-orca'
        exit ;;
    desktop)
        cmake --preset dev >/dev/null
        cmake --build --preset dev
        exec scripts/desktop-test.sh build/dev ;;
esac

# The locales exist now, so a test that cannot switch to one must fail rather than skip.
export HALVRIN_REQUIRE_LOCALES=1
cmake --preset "$mode" >/dev/null
cmake --build --preset "$mode"
ctest --preset "$mode"
