#pragma once

// emscripten 3.1.6's libc++ (LLVM 14) has std::to_chars for integers only; format/ converts a long double
// with the C++17 overload below. Declared in std, with the standard's own signature, so the core compiles
// unchanged; forced into its sources by web/build.sh for this toolchain alone.
#include <charconv>

namespace std {
to_chars_result to_chars(char* first, char* last, long double value, chars_format format, int precision);
}  // namespace std
