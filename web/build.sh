#!/usr/bin/env bash
# Builds the page into a folder: the core (format/, trace/, the command line's cli/ and the binding) compiled to
# WebAssembly with Debian's emscripten, beside the page's own files.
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

# The same warnings as the native builds, as errors, and the same strict arithmetic: every digit shown
# depends on the rounding of each step.
flags=(-std=c++20 -Oz -ffp-contract=off -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Werror
    -Iformat -Itrace)
core=(format/DecimalDigits.cpp format/DecimalSeparator.cpp format/Extended.cpp format/FixedPoint.cpp
    format/MyStrings.cpp format/PowerOfTen.cpp trace/TraceCalc.cpp trace/SpokenText.cpp)
binding=(web/core/Binding.cpp)
linked=()
compile() {  # SOURCE FLAGS...
    local source="$1" object
    shift
    object="$objects/$(basename "$source" .cpp).o"
    nice em++ "${flags[@]}" "$@" -c "$source" -o "$object"
    linked+=("$object")
}
for source in "${core[@]}"; do compile "$source"; done
for source in "${binding[@]}"; do compile "$source" -Icli; done

# The command line's own sources as the program builds them, less its window and standard-input modes
# (web/cli/Ask.cpp), for the page's "any value" section. The C++ library of Debian 12's emscripten has no
# floating-point from_chars or to_chars; where a probe finds one missing, web/cli/CharconvGap.h fills it in.
gaps=()
probe="$objects/charconv-probe.cpp"
printf '#include <charconv>\nvoid f(const char* a, double& v) { std::from_chars(a, a + 1, v); }\n' >"$probe"
em++ -std=c++20 -fsyntax-only "$probe" 2>/dev/null || gaps+=(-DHALVRIN_NEEDS_FROM_CHARS_DOUBLE)
printf '#include <charconv>\nvoid f(char* a, double v, float w) { std::to_chars(a, a + 9, v); std::to_chars(a, a + 9, w); }\n' >"$probe"
em++ -std=c++20 -fsyntax-only "$probe" 2>/dev/null || gaps+=(-DHALVRIN_NEEDS_TO_CHARS_DOUBLE)
project_version=$(sed -n 's/^project(Halvrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for source in cli/Text.cpp cli/Quantity.cpp cli/Answer.cpp cli/Options.cpp web/cli/Ask.cpp; do
    compile "$source" -Icli -DHALVRIN_VERSION="\"$project_version\"" "${gaps[@]}" -include web/cli/CharconvGap.h
done

exports=(ThicknessCount ThicknessText WidthFirst WidthLast LengthFirst LengthLast WidthText LengthText
    ResistanceLine ResistanceOhm SpokenWidth SpokenLength SpokenResistance Ask Quoted)
exported=$(printf '_%s,' "${exports[@]}")
# One module for the sliders and the section: the command line's code holds the core too, and two modules
# would send the core twice. --closure=0: Debian's closure compiler is too old for this emscripten. No file
# system; one module factory that a classic script in the page and require() under node both load. Every byte
# counts against the page's 60 KB: the small allocator (one thread, a few short strings), no longjmp, the
# browser's own TextDecoder, and of the factory's options only the wasm's bytes (handed in under node and from
# a folder on disk).
nice em++ -Oz --closure=0 -sFILESYSTEM=0 -sMODULARIZE=1 -sEXPORT_NAME=createHalvrinCore \
    -sENVIRONMENT=web,node -sEXPORTED_FUNCTIONS="${exported%,}" -sEXPORTED_RUNTIME_METHODS=cwrap \
    -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0 -sTEXTDECODER=2 '-sINCOMING_MODULE_JS_API=[wasmBinary]' \
    "${linked[@]}" -o "$out/core.js"

# The start-up line, from the core itself, written into the page so that it shows before the core has loaded.
start_line=$(node -e '
    require("./web/tests/core-module.cjs").loadCore(process.argv[1]).then((core) =>
        process.stdout.write(core.resistanceLine(0, 20, 50, ".")));' "$out")
case "$start_line" in "Resistance "*" Ohm") ;; *) echo "web/build.sh: the core gave \"$start_line\"" >&2; exit 1 ;; esac
# The style sheet goes inside the page: one file to wait for before the first paint, as a bare page has.
python3 - "$start_line" >"$out/index.html" <<'EOF_PAGE'
import sys
page = open("web/page/index.html", encoding="utf-8").read()
style = open("web/page/style.css", encoding="utf-8").read()
link = '<link rel="stylesheet" href="style.css">'
assert page.count(link) == 1 and page.count("@START_LINE@") == 1
sys.stdout.write(page.replace(link, "<style>\n" + style + "</style>").replace("@START_LINE@", sys.argv[1]))
EOF_PAGE
cp web/page/binding.js web/page/app.js web/page/any.js web/page/manifest.webmanifest "$out/"
# Only for a page opened from a folder on disk, where the browser fetches nothing (web/page/app.js).
python3 -c 'import base64, sys; print("var halvrinCoreWasm = \"%s\";" % base64.b64encode(open(sys.argv[1], "rb").read()).decode())' \
    "$out/core.wasm" >"$out/core-wasm.js"
python3 web/icon.py ui/startup/MAINICON.xpm "$out/icon.svg"
# The offline cache is named after what it keeps: a new build, a new cache.
version=$(cd "$out" && cat index.html binding.js app.js any.js manifest.webmanifest icon.svg core.js core.wasm |
    sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/page/sw.js >"$out/sw.js"
