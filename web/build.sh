#!/usr/bin/env bash
# Builds the page into a folder: its two modules, the core (format/, trace/ and the binding) and the command
# line (cli/), compiled to
# WebAssembly with Debian's emscripten through CMake, beside the page's own files.
# Usage: web/build.sh [OUT]      (default build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/web}"
objects="$out.obj"
rm -rf "$out"  # nothing of an earlier build left to be served or zipped
mkdir -p "$out" "$objects"

# Debian's emcc runs its JavaScript tools with whatever node is first on PATH; one that is not Debian's does
# not see Debian's acorn and terser without this.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The module from CMake's own targets (web/CMakeLists.txt): the sources the programs are built from, with the
# same warnings, as errors, and the same strict arithmetic. The smallest code; no NDEBUG, as the native
# builds' checks stay in; file names in the module relative to the checkout, so that two clones give the
# same bytes.
emcmake cmake -S . -B "$objects" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz \
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$PWD/=" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DHALVRIN_BUILD_UI=OFF \
    -DBUILD_TESTING=OFF >/dev/null
nice cmake --build "$objects" --target halvrin_web_core halvrin_web_cli
cp "$objects"/web/{core,cli}.{js,wasm} "$out/"

# The page, with the start-up state from the core itself written in.
node web/page-html.cjs "$out" >"$out/index.html.new"
mv "$out/index.html.new" "$out/index.html"
# The scripts without the lines that are only a comment (the sources keep them): a tenth of the page's weight,
# fetched by every visitor for nothing.
shipped() {  # SOURCE: to standard output
    python3 -c 'import re, sys; sys.stdout.write(re.sub(r"(?m)^[ \t]*//.*\n", "", open(sys.argv[1], encoding="utf-8").read()))' "$1"
}
for script in binding.js app.js any.js; do shipped "web/page/$script" >"$out/$script"; done
cp web/page/manifest.webmanifest "$out/"
# Only for a page opened from a folder on disk, where the browser fetches nothing (web/page/binding.js).
for module in core cli; do
    python3 -c 'import base64, sys; print("(self.halvrinWasmBytes = self.halvrinWasmBytes || {}).%s = \"%s\";" % (sys.argv[1], base64.b64encode(open(sys.argv[2], "rb").read()).decode()))' \
        "$module" "$out/$module.wasm" >"$out/$module-wasm.js"
done
python3 web/icon.py ui/startup/MAINICON.xpm "$out/icon.svg"
# The offline copy: the files of a first visit, kept when the worker is installed, and the parts loaded only
# when first used (the command line's code, the "any value" section), kept when they are; each with its digest,
# and the cache named after them all: a new build, a new cache.
digests() {
    (cd "$out" && python3 -c 'import base64, hashlib, json, sys
print(json.dumps({name: "sha256-" + base64.b64encode(hashlib.sha256(open(name, "rb").read()).digest()).decode() for name in sys.argv[1:]}))' "$@")
}
files=$(digests index.html binding.js app.js manifest.webmanifest icon.svg core.js core.wasm)
later=$(digests any.js cli.js cli.wasm)
version=$(printf %s%s "$files" "$later" | sha256sum | cut -c1-16)
shipped web/page/sw.js | python3 -c 'import sys; sys.stdout.write(sys.stdin.read().replace("@VERSION@", sys.argv[1]).replace("@FILES@", sys.argv[2]).replace("@LATER@", sys.argv[3]))' \
    "$version" "$files" "$later" >"$out/sw.js"
