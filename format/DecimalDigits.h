#pragma once

#include <array>
#include <span>

#include "Extended.h"

namespace mystrings {

// The number of significant decimal digits every fixed-point rendering starts from.
inline constexpr int kSignificantDigits = 18;

// A positive value written as 0.d1 d2 ... d18 x 10^pointPosition, so pointPosition is how many of the
// digits stand before the decimal point (zero or negative for values below 0.1).
struct SignificantDigits {
    std::array<char, kSignificantDigits> digits{};  // ASCII '0'..'9', digits[0] != '0'
    int pointPosition = 0;
};

// Converts the magnitude of a finite value other than zero to 18 significant digits, rounded to nearest
// (ties to even) from its exact 80-bit value, in integer arithmetic alone: the same digits on every platform,
// whatever its C library, locale or floating-point environment. The sign is ignored, so callers need not
// make the magnitude first (on the x87 that would cost a store of the value).
SignificantDigits ToSignificantDigits(ext::Extended value);

// Adds one unit in the last place of a run of ASCII digits; false when the carry runs out of the top, which
// leaves every digit '0'.
bool IncrementDigits(std::span<char> digits);

}  // namespace mystrings
