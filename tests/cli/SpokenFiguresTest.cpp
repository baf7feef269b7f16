// The command line's answers in words: each figure with its unit said, in either decimal separator, the
// range marks included, and nothing else touched.
#include <gtest/gtest.h>

#include <string_view>

#include "SpokenFigures.h"

namespace {

TEST(SpokenFigures, SaysEachFigureWithItsUnit) {
    const struct {
        std::string_view line;
        std::string_view spoken;
    } kCases[] = {
        {"Voltage drop 145.71m V", "Voltage drop 145.71 millivolt"},
        {"Power 437.14m W", "Power 437.14 milliwatt"},
        {"IPC-2152 outer layer: rise 45.69 C to 65.69 C, 57.29m Ohm, 171.88m V, 515.63m W",
         "IPC-2152 outer layer: rise 45.69 degrees Celsius to 65.69 degrees Celsius, 57.29 milliohm, 171.88 "
         "millivolt, 515.63 milliwatt"},
        {"IPC-2221 inner layer: rise 253,45 C to 273,45 C, 96,95m Ohm, 290,86m V, 872,57m W (outside "
         "IPC-2221's range: rise above 100 C)",
         "IPC-2221 inner layer: rise 253,45 degrees Celsius to 273,45 degrees Celsius, 96,95 milliohm, "
         "290,86 "
         "millivolt, 872,57 milliwatt (outside IPC-2221's range: rise above 100 degrees Celsius)"},
        {"IPC-2152 outer layer: width 1.874 mm = 74.95 mil",
         "IPC-2152 outer layer: width 1.874 millimetres, 74.95 mil"},
        {"IPC-2221 inner layer: current 723.44m A at 30.00 C, 50.48m Ohm, 36.52m V, 26.42m W",
         "IPC-2221 inner layer: current 723.44 milliampere at 30.00 degrees Celsius, 50.48 milliohm, 36.52 "
         "millivolt, 26.42 milliwatt"},
        {"IPC-2152 inner layer: current 1.50 A at 30.00 C (outside IPC-2152's range: width above 400 mil "
         "(10.16 mm), copper below 0.5 oz (17.5 um))",
         "IPC-2152 inner layer: current 1.50 ampere at 30.00 degrees Celsius (outside IPC-2152's range: "
         "width "
         "above 400 mil (10.16 millimetres), copper below 0.5 ounce (17.5 micrometres))"},
        {"Resistance 1.50e15 Ohm", "Resistance 1.50 times ten to the 15 ohm"},
        {"IPC-2152 outer layer: rise -3 C", "IPC-2152 outer layer: rise -3 degrees Celsius"},
        // What is no figure stays as written: a model's digits, a number without a unit, a unit alone.
        {"IPC-2152 and 20 mils C", "IPC-2152 and 20 mils C"},
        {"", ""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(cli::SpokenFigures(c.line), c.spoken) << c.line;
}

TEST(SpokenFigures, SaysAWholeAnswerInOneSentence) {
    EXPECT_EQ(cli::SpokenAnswer("Voltage drop 145.71m V\nPower 437.14m W\n"),
              "Voltage drop 145.71 millivolt; Power 437.14 milliwatt");
    EXPECT_EQ(cli::SpokenAnswer("\n\nPower 1 W"), "Power 1 watt");
    EXPECT_EQ(cli::SpokenAnswer(""), "");
}

}  // namespace
