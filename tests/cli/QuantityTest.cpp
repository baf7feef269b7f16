// What a user types for each quantity, and what the calculation gets or why it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "Quantity.h"

namespace {

using cli::Quantity;

struct Good {
    Quantity quantity;
    std::string_view text;
    double value;  // in the quantity's own unit
};

// Units convert exactly where the factors allow; a mil is 0.025 mm and an inch 1000 mil, as in the window.
const Good kGood[] = {
    {Quantity::Width, "20", 20},
    {Quantity::Width, "20mil", 20},
    {Quantity::Width, " 20 mil ", 20},
    {Quantity::Width, "+7.5", 7.5},
    {Quantity::Width, "1mm", 40},
    {Quantity::Width, "0.5 mm", 20},
    {Quantity::Width, "250um", 10},
    {Quantity::Width, "250\u00b5m", 10},
    {Quantity::Width, "0.2in", 200},
    {Quantity::Width, "1e2", 100},
    {Quantity::Length, "50", 50},
    {Quantity::Length, "5cm", 50},
    {Quantity::Length, "0.1m", 100},
    {Quantity::Length, "2in", 50},
    {Quantity::Length, "400mil", 10},
    {Quantity::Length, "1500um", 1.5},
    {Quantity::Thickness, "0.035", 0.035},
    {Quantity::Thickness, "18um", 0.018},
    {Quantity::Thickness, "0.07mm", 0.07},
    {Quantity::Thickness, "1.4mil", 0.035},
    {Quantity::Weight, "2", 2},
    {Quantity::Weight, "9oz", 9},
    {Quantity::Weight, "6 oz", 6},
    {Quantity::Current, "3", 3},
    {Quantity::Current, "250mA", 0.25},
    {Quantity::Current, "1.5A", 1.5},
    {Quantity::Temperature, "70", 70},
    {Quantity::Temperature, "-40C", -40},
    {Quantity::Temperature, "0", 0},
    {Quantity::Temperature, "85\u00b0C", 85},
    {Quantity::Temperature, "-234.4", -234.4},
};

TEST(Quantity, ReadsNumbersWithTheUnitsUsersWrite) {
    for (const Good& good : kGood) {
        const cli::Reading reading = cli::Read(good.quantity, good.text);
        ASSERT_TRUE(reading.ok()) << good.text << ": " << reading.problem;
        EXPECT_NEAR(reading.value, good.value, 1e-12 * std::fabs(good.value)) << good.text;
    }
}

struct Bad {
    Quantity quantity;
    std::string_view text;
    std::string_view problem;
};

const Bad kBad[] = {
    {Quantity::Width, "", "is not a number"},
    {Quantity::Width, "mil", "is not a number"},
    {Quantity::Width, "twenty", "is not a number"},
    {Quantity::Width, "0x14", "has an unknown unit \"x14\" (mil, mm, um, in)"},
    {Quantity::Width, "20,5", "has a decimal comma; write the number with a \".\""},
    {Quantity::Width, "-3mm", "is not a finite positive number"},
    {Quantity::Width, "-3", "is not a finite positive number"},
    {Quantity::Width, "0", "is not a finite positive number"},
    {Quantity::Width, "-0", "is not a finite positive number"},
    {Quantity::Width, "nan", "is not a finite positive number"},
    {Quantity::Width, "inf", "is not a finite positive number"},
    {Quantity::Width, "1e999", "is out of range"},
    {Quantity::Width, "1e-999", "is out of range"},
    {Quantity::Width, "1e39", "is out of range"},    // no float holds it
    {Quantity::Length, "1e-39", "is out of range"},  // a float would be subnormal or zero
    {Quantity::Width, "20furlong", "has an unknown unit \"furlong\" (mil, mm, um, in)"},
    {Quantity::Width, "20 MIL", "has an unknown unit \"MIL\" (mil, mm, um, in)"},
    {Quantity::Length, "5ft", "has an unknown unit \"ft\" (mm, cm, m, um, mil, in)"},
    {Quantity::Thickness, "1oz", "has an unknown unit \"oz\" (mm, um, mil, in)"},
    {Quantity::Weight, "4", "is not one of the copper weights (1, 2, 3, 6, 9 oz)"},
    {Quantity::Weight, "1.5", "is not one of the copper weights (1, 2, 3, 6, 9 oz)"},
    {Quantity::Weight, "35um", "has an unknown unit \"um\" (oz)"},
    {Quantity::Current, "0", "is not a finite positive number"},
    {Quantity::Current, "-1A", "is not a finite positive number"},
    {Quantity::Current, "3kA", "has an unknown unit \"kA\" (A, mA)"},
    {Quantity::Temperature, "-273.15", "is at or below absolute zero (-273.15 C)"},
    {Quantity::Temperature, "-300", "is at or below absolute zero (-273.15 C)"},
    {Quantity::Temperature, "nan", "is not a finite number"},
    {Quantity::Temperature, "1e999", "is out of range"},
    {Quantity::Temperature, "300K", "has an unknown unit \"K\" (C)"},
};

TEST(Quantity, SaysWhyATextIsRefused) {
    for (const Bad& bad : kBad) {
        const cli::Reading reading = cli::Read(bad.quantity, bad.text);
        EXPECT_EQ(reading.problem, bad.problem) << "\"" << bad.text << "\"";
    }
}

TEST(Quantity, TheWeightsAreTheWindowsList) {
    // The window's list: 1, 2, 3 ounce at 35 um each, then 200 and 300 um as the list shows them.
    const struct {
        int ounces;
        float thickness;
    } kExpected[] = {{1, 0.035F}, {2, 0.07F}, {3, 0.105F}, {6, 0.2F}, {9, 0.3F}};
    ASSERT_EQ(cli::CopperWeights().size(), std::size(kExpected));
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        EXPECT_EQ(cli::CopperWeights()[i].ounces, kExpected[i].ounces);
        EXPECT_EQ(cli::CopperWeights()[i].thicknessMm, kExpected[i].thickness);
    }
}

}  // namespace
