#include "LongDoubleToChars.h"

#include <cstddef>
#include <cstdio>
#include <system_error>

namespace std {

// musl's printf converts wasm's IEEE quad exactly and rounds to nearest, ties to even, as to_chars must;
// the module is linked with -sPRINTF_LONG_DOUBLE=1, without which it would print at double precision. Only
// the scientific form is asked for; the others are refused rather than approximated.
to_chars_result to_chars(char* first, char* last, long double value, chars_format format, int precision) {
    if (format != chars_format::scientific || precision < 0) return {last, errc::invalid_argument};
    const auto room = static_cast<std::size_t>(last - first);
    // snprintf writes a terminating zero that to_chars does not: convert into a buffer one byte longer.
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*Le", precision, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text ||
        static_cast<std::size_t>(length) > room)
        return {last, errc::value_too_large};
    for (int i = 0; i < length; ++i)
        first[i] = text[i];
    return {first + length, errc{}};
}

}  // namespace std
