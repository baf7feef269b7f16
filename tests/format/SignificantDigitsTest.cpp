// The 18-digit conversion against glibc's printf, whose %Le conversion of long double is exact and rounds
// to nearest: an independent oracle over the whole range, subnormals included. Every value is an 80-bit one
// (rounded there first where long double is wider), as every value the program renders is.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "DecimalDigits.h"
#include "Extended.h"

namespace {

std::string Oracle(long double value, int& pointPosition) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    const std::string text(buffer);
    const auto e = text.find('e');
    pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return text.substr(0, 1) + text.substr(2, e - 2);
}

std::string Ours(ext::Extended value, int& pointPosition) {
    const auto significant = mystrings::ToSignificantDigits(value);
    pointPosition = significant.pointPosition;
    return {significant.digits.begin(), significant.digits.end()};
}

// A value with a random 64-bit mantissa at binary exponent `exponent`, built arithmetically so that it
// means the same on every long double format at least as wide as the x87's.
long double RandomValue(std::mt19937_64& random, int exponent) {
    constexpr int kDigits = 64;
    long double mantissa = 0;
    for (int bits = 0; bits < kDigits; bits += 32) {
        const int take = std::min(32, kDigits - bits);
        mantissa = std::ldexp(mantissa, take) + static_cast<long double>(random() >> (64 - take));
    }
    mantissa = std::ldexp(mantissa, -kDigits);  // in [0, 1)
    return std::ldexp(0.5L + mantissa / 2, exponent);
}

// `steps` units in the last 80-bit place away from a positive normal value (within its binade).
long double Neighbour(long double value, int steps) {
    const ext::Parts parts = ext::ToParts(value);
    return ext::FromParts(
        {parts.significand + static_cast<std::uint64_t>(static_cast<std::int64_t>(steps)), parts.exponent});
}

void ExpectSameAsOracle(long double wide) {
    const long double value = ext::Round(wide);
    int oraclePoint = 0;
    int ourPoint = 0;
    const std::string expected = Oracle(value, oraclePoint);
    const std::string actual = Ours(value, ourPoint);
    ASSERT_EQ(actual, expected) << "value " << static_cast<double>(value);
    ASSERT_EQ(ourPoint, oraclePoint) << "value " << static_cast<double>(value);
}

class SignificantDigits : public ::testing::Test {
protected:
    void SetUp() override {
        const char* locale = std::setlocale(LC_NUMERIC, nullptr);
        ASSERT_STREQ(locale, "C") << "the printf oracle needs the C numeric locale";
    }
};

TEST_F(SignificantDigits, MatchesPrintfAcrossTheWholeRange) {
    using Limits = std::numeric_limits<long double>;
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> normalExponent(Limits::min_exponent, Limits::max_exponent);
    for (int i = 0; i < 3000; ++i)
        ExpectSameAsOracle(RandomValue(random, normalExponent(random)));
    // Subnormals lose mantissa bits as the exponent falls below the normal range.
    constexpr int kExtendedDigits = 64;
    std::uniform_int_distribution<int> subnormalExponent(Limits::min_exponent - kExtendedDigits + 1,
                                                         Limits::min_exponent - 1);
    for (int i = 0; i < 200; ++i)
        ExpectSameAsOracle(RandomValue(random, subnormalExponent(random)));
    // As many again where the integer path takes them (10^-2 to 10^18), which the range above seldom meets.
    std::uniform_int_distribution<int> integerPathExponent(-6, 60);
    for (int i = 0; i < 3000; ++i)
        ExpectSameAsOracle(RandomValue(random, integerPathExponent(random)));
    ExpectSameAsOracle(ext::FromParts(ext::kLargest));
    ExpectSameAsOracle(ext::FromParts(ext::kSmallestNormal));
    ExpectSameAsOracle(ext::FromParts(ext::kSmallest));
}

TEST_F(SignificantDigits, MatchesPrintfWhereTheProgramRendersNumbers) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> logMagnitude(-3.0, 4.0);
    for (int i = 0; i < 50000; ++i) {
        const long double value = ext::Round(std::pow(10.0L, static_cast<long double>(logMagnitude(random))));
        ExpectSameAsOracle(value);
        ExpectSameAsOracle(Neighbour(value, -1));
    }
}

TEST_F(SignificantDigits, RoundsExactTiesToEvenAndCarriesIntoANewDigit) {
    // Integers of 19 and 20 digits are exact in 64 bits, so these ties really are ties.
    ExpectSameAsOracle(1000000000000000005.0L);  // ...0|5 stays
    ExpectSameAsOracle(1000000000000000015.0L);  // ...1|5 goes up
    ExpectSameAsOracle(9999999999999999995.0L);  // carries to 1e19
    // A tie only in its first dropped digit: the digits after it decide.
    ExpectSameAsOracle(10000000000000000051.0L);
    int point = 0;
    EXPECT_EQ(Ours(9999999999999999995.0L, point), "100000000000000000");
    EXPECT_EQ(point, 20);
    EXPECT_EQ(Ours(10000000000000000051.0L, point), "100000000000000001");
    // The same below 10^18, where the digits come from the mantissa in integer arithmetic: 18 digits and a
    // half are exact in 64 bits.
    ExpectSameAsOracle(100000000000000000.5L);  // ...0|5 stays
    ExpectSameAsOracle(100000000000000001.5L);  // ...1|5 goes up
    ExpectSameAsOracle(999999999999999999.5L);  // carries to 1e18
    ExpectSameAsOracle(12345678901234567.25L);
    EXPECT_EQ(Ours(999999999999999999.5L, point), "100000000000000000");
    EXPECT_EQ(point, 19);
    EXPECT_EQ(Ours(100000000000000001.5L, point), "100000000000000002");
    // Powers of ten and their neighbours, where the decade guessed from the binary exponent is corrected.
    for (int power = -4; power <= 20; ++power) {
        const long double exact = ext::Round(std::pow(10.0L, static_cast<long double>(power)));
        ExpectSameAsOracle(exact);
        ExpectSameAsOracle(Neighbour(exact, -1));
        ExpectSameAsOracle(Neighbour(exact, 1));
    }
}

// Within a few thousand units of the last place of a power of ten, the decade the conversion starts from is
// the closest call: every value there must give the oracle's digits.
TEST_F(SignificantDigits, MatchesPrintfDenselyAroundEveryPowerOfTen) {
    constexpr int kSteps = 3000;
    for (int power = -4; power <= 20; ++power) {
        const long double exact = ext::Round(std::pow(10.0L, static_cast<long double>(power)));
        for (const int direction : {-1, 1}) {
            for (int step = 0; step < kSteps; ++step)
                ExpectSameAsOracle(Neighbour(exact, direction * step));
        }
    }
}

}  // namespace
