#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "Extended.h"
#include "FixedPoint.h"

namespace {

using mystrings::FormatFixed;

struct FixedCase {
    long double value;
    std::int32_t width;
    std::int32_t decimals;
    const char* expected;
    const char* why;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << std::setprecision(21) << c.value << " as %" << c.width << '.' << c.decimals << 'f';
}

class FixedPointRule : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedPointRule, Renders) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals, "."), c.expected) << c.why;
}

// Where the rounding rule, not the value, decides the digit shown.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FixedPointRule,
    ::testing::Values(
        FixedCase{0.125L, 4, 2, "0.13", "an exact half goes away from zero, not to even"},
        FixedCase{0.625L, 4, 2, "0.63", "an exact half goes away from zero, not to even"},
        FixedCase{-0.125L, 4, 2, "-0.13", "away from zero on the negative side too"},
        FixedCase{std::nextafter(0.125L, 0.0L), 4, 2, "0.13",
                  "just below the half: 18 significant digits read 0.125000..., then it rounds up"},
        FixedCase{1.005L, 4, 2, "1.01", "through a double it would be 1.00499999999999989..."},
        FixedCase{0.0049999999999999999999L, 4, 2, "0.01",
                  "the 18-digit step rounds ...9999 up to 5, and the first dropped digit then decides"},
        FixedCase{0.0049999999999999L, 4, 2, "0.00", "a digit short of that: truncated"},
        FixedCase{0.1249L, 4, 2, "0.12", "below five: truncated"},
        FixedCase{9.995L, 4, 2, "10.00", "the carry crosses the separator"},
        FixedCase{999.995L, 4, 2, "1000.00", "the carry makes a new leading digit"},
        FixedCase{2.5L, 1, 0, "3", "no decimals, no separator, half away from zero"},
        FixedCase{0.4L, 1, 0, "0", "no decimals"},
        FixedCase{1e-30L, 4, 2, "0.00", "far below the last place"}));

INSTANTIATE_TEST_SUITE_P(Layout, FixedPointRule,
                         ::testing::Values(FixedCase{2.5L, 5, 2, " 2.50", "blanks fill on the left"},
                                           FixedCase{5.67L, 4, 2, "5.67", "fits exactly"},
                                           FixedCase{1.2L, 2, 2, "1.20", "a longer text is never cut"},
                                           FixedCase{0.5L, 0, 2, "0.50", "a digit before the separator"},
                                           FixedCase{0.0L, 5, 2, " 0.00", "zero"},
                                           FixedCase{-0.0L, 0, 2, "0.00", "negative zero has no sign"},
                                           FixedCase{-2.5L, 6, 2, " -2.50",
                                                     "the sign counts toward the width"},
                                           FixedCase{1e30L, 0, 2, "1000000000000000000000000000000.00",
                                                     "past 18 significant digits every digit is zero"},
                                           FixedCase{0.1L, 0, 20, "0.10000000000000000000",
                                                     "past 18 significant digits every digit is zero"}));

TEST(FixedPoint, UsesTheGivenSeparatorAndCountsItAsOneCharacter) {
    EXPECT_EQ(FormatFixed(2.5L, 5, 2, ","), " 2,50");
    EXPECT_EQ(FormatFixed(2.5L, 5, 2, "?"), " 2?50");
    EXPECT_EQ(FormatFixed(2.5L, 5, 2, "\u066B"), " 2\u066B50");  // Arabic decimal separator, two bytes
}

TEST(FixedPoint, NonFiniteValuesGiveShortTexts) {
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 0, 2, "."), "NAN");
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::infinity(), 5, 2, "."), "  INF");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::infinity(), 0, 2, "."), "-INF");
}

TEST(FixedPoint, HostileWidthsAndDecimalsStayBounded) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(FormatFixed(1.5L, kMin, kMin, "."), "2");
    EXPECT_EQ(FormatFixed(1.5L, kMax, 2, ".").size(), static_cast<std::size_t>(mystrings::kMaxFieldWidth));
    EXPECT_EQ(FormatFixed(1.5L, 0, kMax, ".").size(), 2U + static_cast<std::size_t>(mystrings::kMaxDecimals));
    // The largest finite value has 4933 digits before the point: long, but bounded.
    EXPECT_EQ(FormatFixed(ext::FromParts(ext::kLargest), 0, 0, ".").size(), 4933U);
}

}  // namespace
