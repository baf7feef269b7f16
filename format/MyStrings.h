#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"

// Renders Value with `Decimals` digits after the separator and an engineering suffix: an SI prefix letter
// (T G M k m u n p f a, the table in SiPrefix.h) when UsePrefix is set and one exists, otherwise "e" and a
// multiple of three.
// FieldWidth is the minimum width of number and suffix together; blanks pad on the left.
// Magnitudes below 1e-18 give "0"; NaN gives "NAN" and infinities "INF" or "-INF". Decimals and the number's
// field width are clamped as FormatFixed (FixedPoint.h) documents, so no argument allocates without bound.
// Value is taken as an 80-bit value: where long double is wider, it is first rounded to 64 significant bits.
//
// Uses the decimal separator that the platform currently holds (the C runtime's numeric locale).
std::string FloatToEng(ext::Extended Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix);
namespace mystrings {
// Below this magnitude FloatToEng gives "0": 1e-18 as an 80-bit value (ScaleTable.h holds the same).
inline constexpr ext::Parts kZeroCutOffParts{0x9392ee8e921d5d07U, -123};
inline constexpr ext::Extended kZeroCutOff = ext::FromParts(kZeroCutOffParts);
}  // namespace mystrings
// The same with the separator given, so that callers and tests need no installed locale.
std::string FloatToEng(ext::Extended Value, std::int32_t Decimals, std::int32_t FieldWidth, bool UsePrefix,
                       std::string_view DecimalSeparator);
