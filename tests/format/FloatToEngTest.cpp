#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "Extended.h"
#include "LocaleGuard.h"
#include "MyStrings.h"

namespace {

struct EngCase {
    ext::Extended value;
    bool usePrefix;
    const char* expected;
};

void PrintTo(const EngCase& c, std::ostream* os) {
    *os << ext::ToDouble(c.value) << (c.usePrefix ? " with prefix" : " as exponent");
}

class EngineeringNotation : public ::testing::TestWithParam<EngCase> {};

TEST_P(EngineeringNotation, RendersWithTwoDecimalsInFive) {
    const EngCase& c = GetParam();
    EXPECT_EQ(FloatToEng(c.value, 2, 5, c.usePrefix, "."), c.expected)
        << "value " << ext::ToDouble(c.value) << (c.usePrefix ? " with" : " without") << " prefix";
}

INSTANTIATE_TEST_SUITE_P(
    ZeroAndSign, EngineeringNotation,
    ::testing::Values(EngCase{0.0L, true, "0"}, EngCase{5e-19L, true, "0"}, EngCase{-5e-19L, true, "0"},
                      // The cut-off itself is not zero; the value just below it is.
                      EngCase{1e-18L, true, "1.00a"}, EngCase{-1e-18L, true, "-1.00a"},
                      EngCase{ext::FromParts({mystrings::kZeroCutOffParts.significand - 1,
                                              mystrings::kZeroCutOffParts.exponent}),
                              true, "0"},
                      EngCase{-0.0485714L, true, "-48.57m"}, EngCase{-1234.5L, false, "-1.23e3"}));

INSTANTIATE_TEST_SUITE_P(Prefixes, EngineeringNotation,
                         ::testing::Values(EngCase{0.0012L, true, "1.20m"}, EngCase{0.5L, true, "500.00m"},
                                           EngCase{4.7e-7L, true, "470.00n"},
                                           EngCase{0.0485714L, true, "48.57m"},
                                           EngCase{1234.5L, true, "1.23k"}, EngCase{2.2e6L, true, "2.20M"},
                                           EngCase{3.3e9L, true, "3.30G"}, EngCase{4.4e12L, true, "4.40T"},
                                           EngCase{5.6e-12L, true, "5.60p"}, EngCase{7.8e-15L, true, "7.80f"},
                                           EngCase{2e-18L, true, "2.00a"},
                                           EngCase{0.000123L, true, "123.00u"}));

INSTANTIATE_TEST_SUITE_P(NoPrefixBetweenOneAndAThousand, EngineeringNotation,
                         ::testing::Values(EngCase{2.5L, true, " 2.50"}, EngCase{12.345678L, true, "12.35"},
                                           EngCase{999.0L, true, "999.00"}, EngCase{1.0L, true, " 1.00"},
                                           EngCase{999.999L, true, "1000.00"},
                                           EngCase{0.9999999L, true, "1000.00m"}));

INSTANTIATE_TEST_SUITE_P(
    ExponentForm, EngineeringNotation,
    ::testing::Values(EngCase{1234.5L, false, "1.23e3"}, EngCase{0.0012L, false, "1.20e-3"},
                      EngCase{1.5e15L, true, "1.50e15"}, EngCase{4.7e-7L, false, "470.00e-9"},
                      EngCase{6.02e23L, true, "602.00e21"}, EngCase{1e100L, false, "10.00e99"},
                      EngCase{ext::FromParts({0xfde7f18a68067525U, 16320}), true, "1.18e4932"}));

TEST(FloatToEng, SeparatorIsTakenWholeFromTheCaller) {
    EXPECT_EQ(FloatToEng(0.0485714L, 2, 5, true, ","), "48,57m");
    EXPECT_EQ(FloatToEng(0.0485714L, 2, 5, true, "?"), "48?57m");
    EXPECT_EQ(FloatToEng(2.5L, 2, 5, true, "\u066B"), " 2\u066B50");
}

TEST(FloatToEng, FieldWidthCoversNumberAndSuffix) {
    EXPECT_EQ(FloatToEng(0.0012L, 2, 8, true, "."), "   1.20m");
    EXPECT_EQ(FloatToEng(0.0012L, 2, 10, false, "."), "   1.20e-3");
    EXPECT_EQ(FloatToEng(-0.0012L, 2, 8, true, "."), "-   1.20m") << "the sign stands outside the field";
    EXPECT_EQ(FloatToEng(1234.5L, 0, 1, true, "."), "1k");
}

TEST(FloatToEng, NonFiniteValuesGiveShortTexts) {
    constexpr auto kInf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FloatToEng(std::numeric_limits<long double>::quiet_NaN(), 2, 5, true, "."), "NAN");
    EXPECT_EQ(FloatToEng(kInf, 2, 5, true, "."), "INF");
    EXPECT_EQ(FloatToEng(-kInf, 2, 5, true, "."), "-INF");
}

TEST(FloatToEng, HostileArgumentsStayBounded) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(FloatToEng(0.0485714L, kMin, kMin, true, "."), "49m");
    EXPECT_LE(FloatToEng(0.0485714L, kMax, kMax, false, ".").size(), 1200U);
    EXPECT_EQ(FloatToEng(std::numeric_limits<long double>::denorm_min(), 2, 5, true, "."), "0");
}

TEST(FloatToEng, FollowsThePlatformSeparator) {
    EXPECT_EQ(FloatToEng(0.0485714L, 2, 5, true), "48.57m") << "the C locale gives '.'";
    ENTER_NUMERIC_LOCALE(german, "de_DE.UTF-8");
    EXPECT_EQ(FloatToEng(0.0485714L, 2, 5, true), "48,57m");
}

TEST(FloatToEng, KeepsAMultiByteSeparatorOfThePlatformWhole) {
    ENTER_NUMERIC_LOCALE(pashto, "ps_AF.UTF-8");
    EXPECT_EQ(FloatToEng(2.5L, 2, 5, true), " 2\u066B50");
}

}  // namespace
