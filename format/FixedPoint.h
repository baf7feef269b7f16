#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"

namespace mystrings {

// Bounds that keep hostile arguments from allocating without limit. Every real use is far inside them.
inline constexpr std::int32_t kMaxDecimals = 100;
inline constexpr std::int32_t kMaxFieldWidth = 1000;

// Renders x as a "%W.Pf" conversion does here: from 18 significant digits, rounded to `decimals` places by
// the first dropped digit alone (so halves go away from zero), at least one digit before the separator, and
// blanks on the left up to `width` characters (counted in UTF-8 characters, so a multi-byte
// separator counts once). A longer text is never cut. Negative widths pad nothing and negative decimals mean
// none; both are clamped to the limits above. NaN and infinities give "NAN", "INF" and "-INF".
std::string FormatFixed(ext::Extended x, std::int32_t width, std::int32_t decimals, std::string_view separator);

}  // namespace mystrings
