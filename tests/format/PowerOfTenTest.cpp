#include "PowerOfTen.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "MyStrings.h"

namespace {

// 10^k = 5^k x 2^k, and 5^k fits in 64 bits up to k = 27: those powers are exact, their bits known.
ext::Parts ExactPowerOfTen(int k) {
    std::uint64_t five = 1;
    for (int i = 0; i < k; ++i)
        five *= 5U;
    const int shift = std::countl_zero(five);
    return {five << static_cast<unsigned>(shift), k - shift};
}

TEST(PowersOfTenByThousands, ThePowersThatFitIn64BitsComeOutExact) {
    std::array<ext::Parts, 10> powers{};  // 10^0 to 10^27
    ASSERT_TRUE(mystrings::PowersOfTenByThousands(0, powers));
    for (int i = 0; i < 10; ++i) {
        const ext::Parts expected = ExactPowerOfTen(3 * i);
        EXPECT_EQ(powers[static_cast<std::size_t>(i)].significand, expected.significand) << "10^" << 3 * i;
        EXPECT_EQ(powers[static_cast<std::size_t>(i)].exponent, expected.exponent) << "10^" << 3 * i;
    }
}

TEST(PowersOfTenByThousands, ReciprocalsAreTheNearestValues) {
    // 1e-18 as the compiler rounds the literal to 80 bits, and 10^-15 and 10^-3 likewise (checked with MPFR).
    std::array<ext::Parts, 6> powers{};
    ASSERT_TRUE(mystrings::PowersOfTenByThousands(-18, powers));
    EXPECT_EQ(powers[0].significand, mystrings::kZeroCutOffParts.significand);
    EXPECT_EQ(powers[0].exponent, mystrings::kZeroCutOffParts.exponent);
    EXPECT_EQ(powers[1].significand, 0x901d7cf73ab0acd9U);
    EXPECT_EQ(powers[1].exponent, -113);
    EXPECT_EQ(powers[5].significand, 0x83126e978d4fdf3bU);
    EXPECT_EQ(powers[5].exponent, -73);
}

TEST(PowersOfTenByThousands, RefusesStartsOutsideItsRange) {
    std::array<ext::Parts, 1> power{{{7, 7}}};
    EXPECT_FALSE(mystrings::PowersOfTenByThousands(1, power));
    EXPECT_FALSE(mystrings::PowersOfTenByThousands(mystrings::kLowestStartPower - 1, power));
    EXPECT_EQ(power[0].significand, 7U);  // nothing filled
    EXPECT_TRUE(mystrings::PowersOfTenByThousands(mystrings::kLowestStartPower, power));
}

}  // namespace
