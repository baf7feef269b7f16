#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Renders Value with `Decimals` digits after the separator and an engineering suffix: an SI prefix letter
// (T G M k m u n p f a, the table in SiPrefix.h) when UsePrefix is set and one exists, otherwise "e" and a
// multiple of three.
// FieldWidth is the minimum width of number and suffix together; blanks pad on the left.
// Magnitudes below 1e-18 give "0"; NaN gives "NAN" and infinities "INF" or "-INF". Decimals and the number's
// field width are clamped as FormatFixed (FixedPoint.h) documents, so no argument allocates without bound.
//
// Uses the decimal separator that the platform currently holds (the C runtime's numeric locale).
std::string FloatToEng(long double Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix);
namespace mystrings {
// Below this magnitude FloatToEng gives "0".
inline constexpr long double kZeroCutOff = 1e-18L;
}  // namespace mystrings
// The same with the separator given, so that callers and tests need no installed locale.
std::string FloatToEng(long double Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix,
                       std::string_view DecimalSeparator);
