// The 18-digit conversion against glibc's printf, whose %Le conversion of long double is exact and rounds
// to nearest: an independent oracle over the whole range, subnormals included.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "DecimalDigits.h"

namespace {

std::string Oracle(long double value, int& pointPosition) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    const std::string text(buffer);
    const auto e = text.find('e');
    pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return text.substr(0, 1) + text.substr(2, e - 2);
}

std::string Ours(long double value, int& pointPosition) {
    const auto significant = mystrings::ToSignificantDigits(value);
    pointPosition = significant.pointPosition;
    return {significant.digits.begin(), significant.digits.end()};
}

// x87 extended layout: 64-bit mantissa with explicit integer bit, then sign and 15-bit exponent.
long double FromBits(std::uint64_t mantissa, std::uint16_t exponentField) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &exponentField, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void ExpectSameAsOracle(long double value) {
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
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t mantissa = random() | (1ULL << 63U);
        const auto exponent = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
        ExpectSameAsOracle(FromBits(mantissa, exponent));
    }
    for (int i = 0; i < 200; ++i) {  // subnormals: exponent field 0, integer bit clear
        ExpectSameAsOracle(FromBits((random() >> 1U) | 1U, 0));
    }
    ExpectSameAsOracle(LDBL_MAX);
    ExpectSameAsOracle(LDBL_MIN);
    ExpectSameAsOracle(LDBL_TRUE_MIN);
}

TEST_F(SignificantDigits, MatchesPrintfWhereTheProgramRendersNumbers) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> logMagnitude(-3.0, 4.0);
    for (int i = 0; i < 50000; ++i) {
        const long double value = std::pow(10.0L, static_cast<long double>(logMagnitude(random)));
        ExpectSameAsOracle(value);
        ExpectSameAsOracle(std::nextafter(value, 0.0L));
    }
}

TEST_F(SignificantDigits, RoundsExactTiesToEvenAndCarriesIntoANewDigit) {
    // Integers of 19 and 20 digits are exact in 64 bits, so these ties really are ties.
    ExpectSameAsOracle(1000000000000000005.0L);  // ...0|5 stays
    ExpectSameAsOracle(1000000000000000015.0L);  // ...1|5 goes up
    ExpectSameAsOracle(9999999999999999995.0L);  // carries to 1e19
    int point = 0;
    EXPECT_EQ(Ours(9999999999999999995.0L, point), "100000000000000000");
    EXPECT_EQ(point, 20);
}

}  // namespace
