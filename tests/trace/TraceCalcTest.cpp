#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "Expected.h"
#include "LocaleGuard.h"
#include "TraceCalc.h"

namespace {

// Every question of the shared table that the window can put, as the window shows it: the list's entry,
// the sliders' texts and the result line, which the command line answers too.
TEST(WindowTexts, EachRowOfTheTable) {
    const auto texts = trace::ThicknessTexts();
    for (const expected::table::Answer& row : expected::table::kAnswers) {
        if (!row.window) continue;
        const expected::table::Window& shown = *row.window;
        const auto thickness = trace::ThicknessForIndex(shown.row);
        ASSERT_TRUE(thickness.has_value()) << row.name;
        ASSERT_LT(static_cast<std::size_t>(shown.row), texts.size()) << row.name;
        EXPECT_EQ(texts[static_cast<std::size_t>(shown.row)], shown.thickness) << row.name;
        const auto width = static_cast<float>(shown.widthMil);
        const auto length = static_cast<float>(shown.lengthMm);
        EXPECT_EQ(trace::WidthText(width, row.separator), shown.width) << row.name;
        EXPECT_EQ(trace::LengthText(length), shown.length) << row.name;
        EXPECT_EQ(trace::ResistanceLine(trace::Resistance(*thickness, width, length), row.separator),
                  row.lines.at(0))
            << row.name;
    }
}

// Each entry of the list is in the table, at the window's start width and length.
TEST(ThicknessTable, EachRowShowsItsWeightAndGivesItsResistance) {
    const auto texts = trace::ThicknessTexts();
    ASSERT_EQ(texts.size(), 5U);
    for (std::size_t entry = 0; entry < texts.size(); ++entry) {
        bool found = false;
        for (const expected::table::Answer& row : expected::table::kAnswers) {
            found =
                found || (row.window && row.window->row == static_cast<int>(entry) &&
                          row.window->widthMil == 20 && row.window->lengthMm == 50 && row.separator == ".");
        }
        EXPECT_TRUE(found) << "no row of the table at 20 mil and 50 mm for " << texts[entry];
    }
}

TEST(ThicknessTable, AnIndexOutsideTheListGivesNoThickness) {
    for (const std::int32_t outside :
         {-1, 5, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_FALSE(trace::ThicknessForIndex(outside).has_value()) << outside;
    }
}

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
                         // More in the shared table (WindowTexts): 20, 4, 5, 40, 200 and others.
                         ::testing::Values(LabelCase{25, "width 25mil = 0.63mm"},  // 0.625 goes up
                                           LabelCase{199, "width 199mil = 4.98mm"}));

class LengthLabels : public ::testing::TestWithParam<LabelCase> {};
TEST_P(LengthLabels, ShowWholeMillimetres) {
    EXPECT_EQ(trace::LengthText(GetParam().input), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Lengths, LengthLabels,
                         // More in the shared table (WindowTexts).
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
