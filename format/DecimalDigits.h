#pragma once

#include <array>
#include <limits>
#include <span>

namespace mystrings {

// Every digit shown is rounded from 18 significant digits of a value carried in at least 64 bits of mantissa.
// With fewer (where long double is only a double), exact decimal halves such as 1.005 land a bit low and
// would round down, so such a build stops here rather than show wrong digits.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "long double must have at least a 64-bit mantissa (x87 extended or IEEE quad): "
              "the displayed digits are only exact with it");

// The number of significant decimal digits every fixed-point rendering starts from.
inline constexpr int kSignificantDigits = 18;

// A positive value written as 0.d1 d2 ... d18 x 10^pointPosition, so pointPosition is how many of the
// digits stand before the decimal point (zero or negative for values below 0.1).
struct SignificantDigits {
    std::array<char, kSignificantDigits> digits{};  // ASCII '0'..'9', digits[0] != '0'
    int pointPosition = 0;
};

// Converts a finite value > 0 to 18 significant digits, rounded to nearest (ties to even) from its exact
// binary value. Independent of the C locale and of the floating-point environment.
SignificantDigits ToSignificantDigits(long double magnitude);
// The same through the standard library's text conversion alone: the way every value used to take, and what
// the faster integer path for common magnitudes is checked against.
SignificantDigits ToSignificantDigitsByConversion(long double magnitude);

// Adds one unit in the last place of a run of ASCII digits; false when the carry runs out of the top, which
// leaves every digit '0'.
bool IncrementDigits(std::span<char> digits);

}  // namespace mystrings
