#!/usr/bin/env bash
# Builds the page into a folder: the core (format/, trace/ and the binding) compiled to WebAssembly with
# Debian's emscripten, beside the page's own files.
# Usage: web/build.sh [OUT]      (default build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/web}"
objects="$out.obj"
mkdir -p "$out" "$objects"

# Debian's emcc runs its JavaScript tools with whatever node is first on PATH; one that is not Debian's does
# not see Debian's acorn and terser without this.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The same warnings as the native builds, as errors, and the same strict arithmetic: every digit shown
# depends on the rounding of each step.
flags=(-std=c++20 -Oz -ffp-contract=off -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Werror
    -Iformat -Itrace)
# The core as it is, with two of clang's warnings that GCC, the native builds' compiler, does not give: two
# helpers serve the x87 fast path alone, which wasm's quad long double never takes, and clang counts a
# float widened to long double as a promotion too (GCC only float to double).
core_flags=(-Wno-unneeded-internal-declaration -Wno-double-promotion)
core=(format/DecimalDigits.cpp format/DecimalSeparator.cpp format/Extended.cpp format/FixedPoint.cpp format/MyStrings.cpp
    trace/TraceCalc.cpp trace/SpokenText.cpp)
binding=(web/core/Binding.cpp)
# emscripten 3.1.6's libc++ lacks the long double to_chars the core calls: web/core supplies it where the
# library does not.
probe="$objects/to_chars_probe.cpp"
cat >"$probe" <<'PROBE'
#include <charconv>
auto probe(char* text, long double x) {
    return std::to_chars(text, text + 40, x, std::chars_format::scientific, 17);
}
PROBE
if ! em++ -std=c++20 -fsyntax-only "$probe" 2>/dev/null; then
    core_flags+=(-include web/core/LongDoubleToChars.h)
    binding+=(web/core/LongDoubleToChars.cpp)
fi

linked=()
compile() {  # SOURCE FLAGS...
    local source="$1" object
    shift
    object="$objects/$(basename "$source" .cpp).o"
    nice em++ "${flags[@]}" "$@" -c "$source" -o "$object"
    linked+=("$object")
}
for source in "${core[@]}"; do compile "$source" "${core_flags[@]}"; done
for source in "${binding[@]}"; do compile "$source"; done

exports=(ThicknessCount ThicknessText WidthFirst WidthLast LengthFirst LengthLast WidthText LengthText
    ResistanceLine SpokenWidth SpokenLength SpokenResistance)
exported=$(printf '_%s,' "${exports[@]}")
# --closure=0: Debian's closure compiler is too old for this emscripten. printf converts long double exactly
# only with PRINTF_LONG_DOUBLE. No file system; one module factory that a classic script in the page and
# require() under node both load.
nice em++ -Oz --closure=0 -sPRINTF_LONG_DOUBLE=1 -sFILESYSTEM=0 -sMODULARIZE=1 -sEXPORT_NAME=createHalvrinCore \
    -sENVIRONMENT=web,node -sEXPORTED_FUNCTIONS="${exported%,}" -sEXPORTED_RUNTIME_METHODS=cwrap \
    "${linked[@]}" -o "$out/core.js"

cp web/page/index.html web/page/style.css web/page/app.js web/page/manifest.webmanifest "$out/"
python3 web/icon.py ui/startup/MAINICON.xpm "$out/icon.svg"
# The offline cache is named after what it keeps: a new build, a new cache.
version=$(cd "$out" && cat index.html style.css app.js manifest.webmanifest icon.svg core.js core.wasm |
    sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/page/sw.js >"$out/sw.js"
