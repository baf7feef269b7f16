#!/usr/bin/env bash
# The page's tests (./test.sh web): the Linux build's domain_dump beside the page's core under node, then
# the page in Debian's Chromium (keys, address, separator, status region, accessibility tree, axe-core, the
# plot, offline and from disk, its weight), the same keys, address, separator, section, offline, from disk
# and the sliders' contrast in Firefox ESR and WebKitGTK, Orca reading it; the page's zip, built the same
# from two clean clones.
set -euo pipefail
cd "$(dirname "$0")/.."

# --orca: only Orca reading the page in Chromium (no npm, no Linux build), as another release's must too.
if [ "${1:-}" = --orca ]; then
    web/build.sh build/web
    HALVRIN_WEB_DIR="$PWD/build/web" exec tests/support/session.sh --a11y --locale C.UTF-8 web/tests/orca.sh
fi

# The texts to compare with, from the core, domain_dump and the command line: no window, so no Qt.
cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DHALVRIN_BUILD_UI=OFF >/dev/null
nice cmake --build build/web-native --target domain_dump halvrin
export HALVRIN_DOMAIN_DUMP="$PWD/build/web-native/tests/trace/domain_dump" HALVRIN_WEB_DIR="$PWD/build/web"
export HALVRIN_PROGRAM="$PWD/build/web-native/bin/halvrin"
# --texts: only the page's texts under node, against the Linux build's (no browser, no npm): what another
# release's emscripten must give the same.
if [ "${1:-}" = --texts ]; then
    rm -rf build/web
    web/build.sh build/web
    status=0
    for file in web/tests/domain.test.cjs web/tests/cli.test.cjs; do
        nice node --test "$file" || status=1
    done
    exit "$status"
fi
# The page in build/web and its download beside it, build/halvrin-VERSION-web.zip.
web/package.sh

# Exact versions from the lockfile; none has an install script, and none may run: nothing downloads a browser.
(cd web/tests && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

# One file at a time, each to the end: each starts its own Chromium, and the machine's cores are shared.
# (Node 18, Debian 12's, has no --test-concurrency.)
status=0
for file in web/tests/*.test.cjs; do
    HALVRIN_BROWSER=chromium nice node --test "$file" || status=1
done
# The same keys, address, commas, section, offline, from disk and the sliders' contrast in Firefox ESR (over
# WebDriver BiDi) and in WebKitGTK (through its WebDriver), whose MiniBrowser needs a display: a session of
# its own. Its languages are its locale's, so en_US.UTF-8 gives the American reader the tests take in every
# engine.
engine_tests=(web/tests/page.test.cjs web/tests/any.test.cjs web/tests/offline.test.cjs web/tests/contrast.test.cjs)
for file in "${engine_tests[@]}"; do
    HALVRIN_BROWSER=firefox nice node --test "$file" || status=1
done
# shellcheck disable=SC2016  # the loop's variables are the inner shell's
HALVRIN_BROWSER=webkit tests/support/session.sh --locale en_US.UTF-8 bash -c \
    'status=0; for file; do nice node --test "$file" || status=1; done; exit "$status"' _ "${engine_tests[@]}" || status=1
# A real screen reader reading the page in Chromium, in a session of its own.
tests/support/session.sh --a11y --locale C.UTF-8 web/tests/orca.sh || status=1
# The download: the same bytes from two clean clones of the last commit.
scripts/web-reproducible.sh || status=1
exit "$status"
