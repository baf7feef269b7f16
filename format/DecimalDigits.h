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

// Converts a finite value > 0 to 18 significant digits, rounded to nearest (ties to even) from its exact
// 80-bit value, in integer arithmetic alone: the same digits on every platform, whatever its C library,
// locale or floating-point environment.
SignificantDigits ToSignificantDigits(ext::Extended magnitude);

// Adds one unit in the last place of a run of ASCII digits; false when the carry runs out of the top, which
// leaves every digit '0'.
bool IncrementDigits(std::span<char> digits);

}  // namespace mystrings
