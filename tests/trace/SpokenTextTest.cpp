#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "LocaleGuard.h"
#include "SpokenText.h"
#include "TraceCalc.h"

namespace {

struct SpokenCase {
    float resistance;
    const char* line;  // as the result field shows it
    const char* spoken;
};

// Every prefix the result can carry, each word written out here rather than taken from the table the code
// uses, so a misspelt word cannot pass for the right one.
TEST(SpokenText, ResistanceSaysThePrefixAndUnitInWords) {
    const SpokenCase cases[] = {
        {1.5e12F, "Resistance 1.50T Ohm", "resistance 1.50 teraohm"},
        {2.5e9F, "Resistance 2.50G Ohm", "resistance 2.50 gigaohm"},
        {3.3e6F, "Resistance 3.30M Ohm", "resistance 3.30 megaohm"},
        {1234.5F, "Resistance 1.23k Ohm", "resistance 1.23 kiloohm"},
        {2.5F, "Resistance  2.50 Ohm", "resistance 2.50 ohm"},  // no prefix
        // The window's own range: at start-up, its largest and smallest, and one with no padding blank.
        {trace::Resistance(0.035F, 20, 50), "Resistance 48.57m Ohm", "resistance 48.57 milliohm"},
        {trace::Resistance(0.035F, 4, 100), "Resistance 485.71m Ohm", "resistance 485.71 milliohm"},
        {trace::Resistance(0.3F, 200, 5), "Resistance 56.67u Ohm", "resistance 56.67 microohm"},
        {trace::Resistance(0.3F, 20, 50), "Resistance 5.67m Ohm", "resistance 5.67 milliohm"},
        {4.7e-7F, "Resistance 470.00n Ohm", "resistance 470.00 nanoohm"},
        {6.8e-12F, "Resistance 6.80p Ohm", "resistance 6.80 picoohm"},
        {2.2e-15F, "Resistance 2.20f Ohm", "resistance 2.20 femtoohm"},
        {1.5e-18F, "Resistance 1.50a Ohm", "resistance 1.50 attoohm"},
        {1.5e15F, "Resistance 1.50e15 Ohm", "resistance 1.50 times ten to the 15 ohm"},
        {0.0F, "Resistance 0 Ohm", "resistance 0 ohm"},
    };
    for (const auto& [resistance, line, spoken] : cases) {
        EXPECT_EQ(trace::SpokenResistance(resistance, "."), spoken) << resistance;
        EXPECT_EQ(trace::SpokenResistanceLine(line), spoken) << line;
    }
}

TEST(SpokenText, ResistanceLineInWordsOnlyWhenItIsOne) {
    EXPECT_EQ(trace::SpokenResistanceLine("Resistance 48,57m Ohm"), "resistance 48,57 milliohm");
    for (const char* other : {"", "Edit1", "Resistance Ohm", "Resistance", " Ohm"}) {
        EXPECT_EQ(trace::SpokenResistanceLine(other), other);
    }
}

TEST(SpokenText, WidthAndLengthSayTheirUnits) {
    EXPECT_EQ(trace::SpokenWidth(20, "."), "20 mil, 0.50 millimetres");
    EXPECT_EQ(trace::SpokenWidth(5, "."), "5 mil, 0.13 millimetres");  // the half rounds up as in the label
    EXPECT_EQ(trace::SpokenWidth(200, "."), "200 mil, 5.00 millimetres");
    EXPECT_EQ(trace::SpokenLength(5), "5 millimetres");
    EXPECT_EQ(trace::SpokenLength(100), "100 millimetres");
}

// Both windows say a change this way: the input that changed, then the result of all three quantities.
TEST(SpokenText, ChangeSaysTheInputThenTheResistanceOfAllThree) {
    EXPECT_EQ(trace::SpokenChange(trace::SpokenWidth(21, "."), 0.035F, 21, 50),
              "21 mil, 0.53 millimetres, resistance 46.26 milliohm");
    EXPECT_EQ(trace::SpokenChange(trace::SpokenThickness(4), 0.3F, 200, 5),
              "9 ounce, 300 micrometres, resistance 56.67 microohm");
    EXPECT_EQ(trace::SpokenChange(trace::SpokenThickness(-1), 0.035F, 20, 50),
              "no matching copper weight, resistance 48.57 milliohm");
    EXPECT_EQ(trace::SpokenChange(trace::SpokenWidth(21, ","), 0.035F, 21, 50, ","),
              "21 mil, 0,53 millimetres, resistance 46,26 milliohm");
}

TEST(SpokenText, ThicknessRowsInWordsAndNothingForOtherIndexes) {
    EXPECT_EQ(trace::SpokenThickness(0), "1 ounce, 35 micrometres");
    EXPECT_EQ(trace::SpokenThickness(1), "2 ounce, 70 micrometres");
    EXPECT_EQ(trace::SpokenThickness(2), "3 ounce, 105 micrometres");
    EXPECT_EQ(trace::SpokenThickness(3), "6 ounce, 200 micrometres");
    EXPECT_EQ(trace::SpokenThickness(4), "9 ounce, 300 micrometres");
    for (const std::int32_t outside : {-1, 5, INT32_MIN}) {
        EXPECT_EQ(trace::SpokenThickness(outside), "no matching copper weight") << outside;
    }
}

TEST(SpokenText, UsesTheSeparatorTheWindowShows) {
    const float startUp = trace::Resistance(0.035F, 20, 50);
    EXPECT_EQ(trace::SpokenResistance(startUp, "\u066B"), "resistance 48\u066B57 milliohm");
    EXPECT_EQ(trace::SpokenResistance(startUp), "resistance 48.57 milliohm");
    ENTER_NUMERIC_LOCALE(german, "de_DE.UTF-8");
    EXPECT_EQ(trace::SpokenResistance(startUp), "resistance 48,57 milliohm");
    EXPECT_EQ(trace::SpokenWidth(21), "21 mil, 0,53 millimetres");
}

// Over the whole input range: the resistance rounded to two decimals in milli- or microohm, worked out here
// with the C library's own rounding, and the same words from the line the window shows.
TEST(SpokenText, SaysTheRoundedResistanceEverywhere) {
    for (std::int32_t row = 0; row < 5; ++row) {
        const float thickness = *trace::ThicknessForIndex(row);
        for (int width = 4; width <= 200; ++width) {
            for (int length = 5; length <= 100; ++length) {
                const float r =
                    trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));
                const bool milli = r >= 1e-3F;
                std::array<char, 32> digits{};
                static_cast<void>(std::snprintf(digits.data(), digits.size(), "%.2Lf",
                                                static_cast<long double>(r) * (milli ? 1e3L : 1e6L)));
                const std::string expected =
                    std::string("resistance ") + digits.data() + (milli ? " milliohm" : " microohm");
                ASSERT_EQ(trace::SpokenResistance(r, "."), expected) << row << " " << width << " " << length;
                ASSERT_EQ(trace::SpokenResistanceLine(trace::ResistanceLine(r, ".")), expected);
            }
        }
    }
}

}  // namespace
