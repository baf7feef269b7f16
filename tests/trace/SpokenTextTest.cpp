#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LocaleGuard.h"
#include "SpokenText.h"
#include "TraceCalc.h"

namespace {

struct SpokenCase {
    float resistance;
    const char* expected;
};

TEST(SpokenText, ResistanceSaysThePrefixAndUnitInWords) {
    const SpokenCase cases[] = {
        {trace::Resistance(0.035F, 20, 50), "resistance 48.57 milliohm"},   // start-up
        {trace::Resistance(0.035F, 4, 100), "resistance 485.71 milliohm"},  // largest
        {trace::Resistance(0.3F, 200, 5), "resistance 56.67 microohm"},     // smallest
        {trace::Resistance(0.3F, 20, 50), "resistance 5.67 milliohm"},      // no padding blank
        {2.5F, "resistance 2.50 ohm"},                                      // no prefix
        {1234.5F, "resistance 1.23 kiloohm"},
        {4.7e-7F, "resistance 470.00 nanoohm"},
        {1.5e15F, "resistance 1.50 times ten to the 15 ohm"},
        {0.0F, "resistance 0 ohm"},
    };
    for (const auto& [resistance, expected] : cases) {
        EXPECT_EQ(trace::SpokenResistance(resistance, "."), expected) << resistance;
    }
}

TEST(SpokenText, ResistanceLineInWordsOnlyWhenItIsOne) {
    EXPECT_EQ(trace::SpokenResistanceLine("Resistance  2.50 Ohm"), "resistance 2.50 ohm");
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

// Over the whole input range, the spoken number is the shown one: the result line with its blanks dropped,
// its prefix letter and "Ohm" spelled out.
TEST(SpokenText, SaysTheShownDigitsEverywhere) {
    for (std::int32_t row = 0; row < 5; ++row) {
        const float thickness = *trace::ThicknessForIndex(row);
        for (int width = 4; width <= 200; ++width) {
            for (int length = 5; length <= 100; ++length) {
                const float r =
                    trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));
                std::string shown = trace::ResistanceLine(r, ".").substr(std::string("Resistance ").size());
                shown.erase(0, shown.find_first_not_of(' '));
                const char prefix = shown.at(shown.size() - std::string("m Ohm").size());
                ASSERT_TRUE(prefix == 'm' || prefix == 'u') << shown;
                const std::string digits = shown.substr(0, shown.size() - std::string("m Ohm").size());
                const std::string expected =
                    "resistance " + digits + (prefix == 'm' ? " milliohm" : " microohm");
                ASSERT_EQ(trace::SpokenResistance(r, "."), expected) << row << " " << width << " " << length;
                ASSERT_EQ(trace::SpokenResistanceLine(trace::ResistanceLine(r, ".")), expected);
            }
        }
    }
}

}  // namespace
