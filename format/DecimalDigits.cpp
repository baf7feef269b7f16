#include "DecimalDigits.h"

#include <charconv>
#include <system_error>

namespace mystrings {

SignificantDigits ToSignificantDigits(long double magnitude) {
    // "d.ddddddddddddddddde+XXXX": the standard conversion is exact and rounds to nearest, ties to even,
    // and writes '.' whatever the locale.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                            std::chars_format::scientific, kSignificantDigits - 1);
    SignificantDigits result;
    if (error != std::errc{}) return result;  // cannot happen: the buffer holds the longest exponent

    result.digits[0] = text[0];
    for (std::size_t i = 1; i < result.digits.size(); ++i)
        result.digits[i] = text[i + 1];  // past the '.'
    int exponent = 0;
    const char* exponentStart = text.data() + kSignificantDigits + 2;  // past "e"
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, end, exponent);
    result.pointPosition = exponent + 1;
    return result;
}

bool IncrementDigits(std::span<char> digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

}  // namespace mystrings
