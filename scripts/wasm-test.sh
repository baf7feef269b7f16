#!/usr/bin/env bash
# The number formatting and trace model built for WebAssembly with Debian's emscripten, where long double is
# IEEE quad in software and the C library's extended functions are placeholders over double, and their tests
# run under node: the corpus of exact 80-bit inputs, the formatter's and the trace model's suites, the check of
# the libraries' undefined symbols, then every text of the window's domain and the heating models' answers as
# bits compared with x86_64's.
# Left out: emscripten's C library accepts any locale's name but keeps "." (the four tests that switch
# locales), and its printf of long double goes through a double (the oracle of SignificantDigits). The
# command line is not built: that C++ library has no std::from_chars or std::to_chars for double.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/wasm
# Debian's emscripten finds its JavaScript optimiser's parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
node=(node --no-experimental-fetch)  # emscripten 3.1.6 would fetch its .wasm over the network under node 18+
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DHALVRIN_BUILD_UI=OFF "-DCMAKE_EXE_LINKER_FLAGS=-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
nice cmake --build "$build" --target format_tests trace_tests domain_dump heating_dump
"${node[@]}" "$build/tests/format/format_tests.js" \
    --gtest_filter='-SignificantDigits.*:FloatToEng.FollowsThePlatformSeparator:FloatToEng.KeepsAMultiByteSeparatorOfThePlatformWhole'
"${node[@]}" "$build/tests/trace/trace_tests.js" \
    --gtest_filter='-Texts.FollowThePlatformSeparator:SpokenText.UsesTheSeparatorTheWindowShows'
nm=$(command -v llvm-nm || command -v llvm-nm-14)
cmake "-DNM=$nm" "-DLIBRARIES=$build/format/libhalvrin_format.a;$build/format/libhalvrin_powers.a;$build/trace/libhalvrin_trace.a" \
    -P tests/core/NoExtendedCalls.cmake
scripts/domain-compare.sh wasm "${node[@]}" "$build/tests/trace/domain_dump.js"
scripts/heating-compare.sh wasm "${node[@]}" "$build/tests/trace/heating_dump.js"
