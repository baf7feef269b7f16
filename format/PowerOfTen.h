#pragma once

#include <cstddef>
#include <span>

#include "Extended.h"

namespace mystrings {

// The lowest power PowersOfTenByThousands starts from: its reciprocal still fits in 64 bits.
inline constexpr int kLowestStartPower = -19;

// Fills `powers` with 10^start, 10^(start + 3), 10^(start + 6), ..., each rounded to the nearest 64-bit
// significand (ties to even), for start in [kLowestStartPower, 0]; any other start fills nothing and gives
// false. In integers only, so every platform gets the
// same bits. Each is taken from a running product kept to 128 bits, whose error stays below 2^-115 of the
// value: the nearest value except where the power lies within a hair of a halfway point, which
// tools/scale-table checks never happens for the powers the formatter scales by.
bool PowersOfTenByThousands(int start, std::span<ext::Parts> powers);

}  // namespace mystrings
