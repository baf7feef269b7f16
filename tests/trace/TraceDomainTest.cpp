// Every input the sliders and the list can produce, against an oracle that shares no code with the
// program: the float result taken as the exact binary fraction it is, scaled and rounded half up in
// integer arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "TraceCalc.h"

namespace {

std::string TwoDecimals(std::uint64_t hundredths) {
    std::string text = std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
                       std::to_string(hundredths % 100);
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    return text;
}

// r = mantissa / 2^shift exactly, with 0 < r < 1 in this domain.
std::string OracleLine(float r) {
    int exponent = 0;
    const float fraction = std::frexp(r, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int shift = 24 - exponent;
    const std::uint64_t denominator = std::uint64_t{1} << static_cast<unsigned>(shift);
    const bool milli = mantissa * 1000 >= denominator;  // r >= 1e-3
    const std::uint64_t scaledNumerator = mantissa * (milli ? 100'000ULL : 100'000'000ULL);
    std::uint64_t hundredths = scaledNumerator / denominator;
    const std::uint64_t twiceRemainder = 2 * (scaledNumerator % denominator);
    EXPECT_NE(twiceRemainder, denominator) << "a float result that is exactly a half: " << r;
    if (twiceRemainder >= denominator) ++hundredths;
    return "Resistance " + TwoDecimals(hundredths) + (milli ? "m" : "u") + " Ohm";
}

TEST(WholeDomain, EveryResistanceLineIsTheFloatResultRoundedHalfUp) {
    for (int row = 0; row < 5; ++row) {
        const float thickness = *trace::ThicknessForIndex(row);
        for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
            for (int length = trace::kLengthMmRange.First; length <= trace::kLengthMmRange.Last; ++length) {
                const float r =
                    trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));

                // The formula itself, in double: within rounding to float.
                const double exact =
                    (length / 1000.0 * 0.017) / (0.025 * width * static_cast<double>(thickness));
                ASSERT_NEAR(static_cast<double>(r) / exact, 1.0, 1.2e-7)
                    << row << ' ' << width << ' ' << length;

                ASSERT_EQ(trace::ResistanceLine(r, "."), OracleLine(r))
                    << row << ' ' << width << ' ' << length;
            }
        }
    }
}

TEST(WholeDomain, EveryWidthLabelRoundsItsHalvesUp) {
    for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
        // width * 0.025 mm is width * 25 thousandths; every odd width lands on a half.
        const auto hundredths = static_cast<std::uint64_t>(width * 25 + 5) / 10;
        const std::string expected =
            "width " + std::to_string(width) + "mil = " + TwoDecimals(hundredths) + "mm";
        ASSERT_EQ(trace::WidthText(static_cast<float>(width), "."), expected);
    }
}

}  // namespace
