#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "LocaleGuard.h"
#include "TraceCalc.h"

namespace {

// Each row of the list: its text, and the resistance its thickness gives at 20 mil and 50 mm.
TEST(ThicknessTable, EachRowShowsItsWeightAndGivesItsResistance) {
    struct Row {
        const char* text;
        const char* line;
    };
    constexpr std::array<Row, 5> kRows{{{"1 ounce = 35um", "Resistance 48.57m Ohm"},
                                        {"2 ounce = 70um", "Resistance 24.29m Ohm"},
                                        {"3 ounce = 105um", "Resistance 16.19m Ohm"},
                                        {"6 ounce = 200um", "Resistance 8.50m Ohm"},
                                        {"9 ounce = 300um", "Resistance 5.67m Ohm"}}};
    const auto texts = trace::ThicknessTexts();
    ASSERT_EQ(texts.size(), kRows.size());
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(kRows.size()); ++row) {
        const Row& expected = kRows[static_cast<std::size_t>(row)];
        EXPECT_EQ(texts[static_cast<std::size_t>(row)], expected.text);
        const auto thickness = trace::ThicknessForIndex(row);
        ASSERT_TRUE(thickness.has_value()) << row;
        EXPECT_EQ(trace::ResistanceLine(trace::Resistance(*thickness, 20, 50), "."), expected.line) << row;
    }
}

TEST(ThicknessTable, AnIndexOutsideTheListGivesNoThickness) {
    for (const std::int32_t outside :
         {-1, 5, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_FALSE(trace::ThicknessForIndex(outside).has_value()) << outside;
    }
}

struct LineCase {
    std::int32_t thicknessIndex;
    float widthMil;
    float lengthMm;
    const char* expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "row " << c.thicknessIndex << ", " << c.widthMil << " mil, " << c.lengthMm << " mm";
}

class ResistanceLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ResistanceLines, ShowTheRoundedResistanceWithItsPrefix) {
    const LineCase& c = GetParam();
    const float resistance =
        trace::Resistance(*trace::ThicknessForIndex(c.thicknessIndex), c.widthMil, c.lengthMm);
    EXPECT_EQ(trace::ResistanceLine(resistance, "."), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ResistanceLines,
    ::testing::Values(LineCase{0, 20, 50, "Resistance 48.57m Ohm"},   // start-up
                      LineCase{0, 4, 100, "Resistance 485.71m Ohm"},  // largest
                      LineCase{4, 200, 5, "Resistance 56.67u Ohm"},   // smallest
                      LineCase{0, 200, 5, "Resistance 485.71u Ohm"},
                      LineCase{4, 20, 50, "Resistance 5.67m Ohm"},  // fits %4.2f, no blank
                      LineCase{1, 100, 50, "Resistance 4.86m Ohm"},
                      LineCase{0, 40, 50, "Resistance 24.29m Ohm"},
                      // Decimal halves: the float result lies just below or above and decides.
                      LineCase{4, 128, 15, "Resistance 265.62u Ohm"},  // 265.625 below
                      LineCase{4, 80, 81, "Resistance 2.30m Ohm"},     // 2.295 above
                      LineCase{0, 64, 49, "Resistance 14.88m Ohm"}));  // 14.875 above

struct LabelCase {
    float input;
    const char* expected;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.input;
}

class WidthLabels : public ::testing::TestWithParam<LabelCase> {};
TEST_P(WidthLabels, ShowMilAndMillimetres) {
    EXPECT_EQ(trace::WidthText(GetParam().input, "."), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Widths, WidthLabels,
                         ::testing::Values(LabelCase{20, "width 20mil = 0.50mm"},
                                           LabelCase{4, "width 4mil = 0.10mm"},
                                           LabelCase{5, "width 5mil = 0.13mm"},    // 0.125 goes up
                                           LabelCase{25, "width 25mil = 0.63mm"},  // 0.625 goes up
                                           LabelCase{40, "width 40mil = 1.00mm"},
                                           LabelCase{200, "width 200mil = 5.00mm"}));

class LengthLabels : public ::testing::TestWithParam<LabelCase> {};
TEST_P(LengthLabels, ShowWholeMillimetres) {
    EXPECT_EQ(trace::LengthText(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Lengths, LengthLabels,
                         ::testing::Values(LabelCase{50, "length 50mm"}, LabelCase{5, "length 5mm"},
                                           LabelCase{100, "length 100mm"}));

TEST(Texts, TakeTheSeparatorWhole) {
    EXPECT_EQ(trace::WidthText(20, ","), "width 20mil = 0,50mm");
    EXPECT_EQ(trace::WidthText(5, "?"), "width 5mil = 0?13mm");
    EXPECT_EQ(trace::ResistanceLine(trace::Resistance(0.035F, 20, 50), "\u066B"),
              "Resistance 48\u066B57m Ohm");
}

TEST(Texts, FollowThePlatformSeparator) {
    const float startUp = trace::Resistance(0.035F, 20, 50);
    EXPECT_EQ(trace::ResistanceLine(startUp), "Resistance 48.57m Ohm");
    EXPECT_EQ(trace::WidthText(20), "width 20mil = 0.50mm");
    ENTER_NUMERIC_LOCALE(german, "de_DE.UTF-8");
    EXPECT_EQ(trace::ResistanceLine(startUp), "Resistance 48,57m Ohm");
    EXPECT_EQ(trace::WidthText(20), "width 20mil = 0,50mm");
    EXPECT_EQ(trace::LengthText(50), "length 50mm");
}

}  // namespace
