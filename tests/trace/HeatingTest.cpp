#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "Extended.h"
#include "FixedPoint.h"
#include "Heating.h"

// The heating models as every platform computes them; their agreement with MPFR to the last bits is shown on
// x86-64 (tools/math-reference), their bits on the other platforms by the corpus and the command line's.
namespace {

using trace::HeatingModel;
using trace::Layer;

ext::Extended X(double value) {
    return ext::FromDouble(value);
}
double D(ext::Extended value) {
    return ext::ToDouble(value);
}

// The window's copper weights, as the calculator holds them.
constexpr std::array kWindowThicknessesMm{0.035F, 0.07F, 0.105F, 0.2F, 0.3F};

// 5 A, 1 oz (1.378 mil), a rise of 10 C: where the models disagree most, as the field's calculators show it.
TEST(Heating, WidthsForFiveAmperesAtTenDegreesAreThePublishedOnes) {
    struct Case {
        HeatingModel model;
        Layer layer;
        double widthMil;
    };
    constexpr std::array<Case, 4> kCases{{{HeatingModel::Ipc2221, Layer::Outer, 108.9},
                                          {HeatingModel::Ipc2221, Layer::Inner, 283.2},
                                          {HeatingModel::Ipc2152, Layer::Outer, 179.3},
                                          {HeatingModel::Ipc2152, Layer::Inner, 157.6}}};
    for (const Case& c : kCases) {
        const double width = D(trace::WidthInMils(c.model, c.layer, X(5), X(10), X(1.378)));
        EXPECT_NEAR(width, c.widthMil, 0.05) << trace::ModelName(c.model) << " " << trace::LayerName(c.layer);
    }
}

// Each inner row by the thickness it applies to, against the published constants in double arithmetic.
TEST(Heating, InnerTracesTakeTheRowOfTheNearestListedWeight) {
    struct Case {
        float thicknessMm;
        double k, a, b, c;
    };
    constexpr std::array<Case, 9> kCases{{
        {0.010F, 120, 2.0, -1.10, -1.52},     // below 0.5 oz: the 0.5 oz row (and marked)
        {0.0175F, 120, 2.0, -1.10, -1.52},    // 0.5 oz
        {0.02624F, 120, 2.0, -1.10, -1.52},   // just below 0.75 oz
        {0.02625F, 200, 1.9, -1.10, -1.52},   // 0.75 oz: the heavier row
        {0.035F, 200, 1.9, -1.10, -1.52},     // 1 oz
        {0.0525F, 300, 2.0, -1.15, -1.52},    // 1.5 oz
        {0.07F, 300, 2.0, -1.15, -1.52},      // 2 oz
        {0.0875F, 262.5, 1.9, -1.15, -1.52},  // 2.5 oz
        {0.3F, 262.5, 1.9, -1.15, -1.52},     // 9 oz: the 3 oz row (and marked)
    }};
    for (const Case& c : kCases) {
        const float widthMil = 40;
        const double width = 40 * 0.025 / 0.0254;
        const double thickness = static_cast<double>(c.thicknessMm) / 0.0254;
        const double expected = c.k * std::pow(2.0, c.a) * std::pow(width, c.b) * std::pow(thickness, c.c);
        const trace::Finding rise =
            trace::RiseFor(HeatingModel::Ipc2152, Layer::Inner, c.thicknessMm, widthMil, X(2));
        EXPECT_NEAR(D(rise.value) / expected, 1, 1e-12) << c.thicknessMm << " mm";
    }
}

// The calculator's mil is 0.025 mm; the formulas' is 0.0254 mm.
TEST(Heating, TheCalculatorsUnitsBecomeTheFormulasMils) {
    // 20 of the calculator's mil by 35 um: 0.5 mm x 0.035 mm = 0.0175 mm^2, over 0.00064516 mm^2 a square
    // mil.
    EXPECT_NEAR(D(trace::SquareMilsOf(0.035F, 20)), static_cast<double>(0.035F) * 0.5 / 0.00064516, 1e-12);
    EXPECT_NEAR(D(trace::MilsOfMm(X(0.0254))), 1, 1e-15);
    EXPECT_NEAR(D(trace::MmOfMils(X(1000))), 25.4, 1e-13);
    EXPECT_EQ(D(trace::CalculatorMilsOfMm(X(1))), 40);
    // A width found is in mm: the outer IPC-2152 width for 5 A, 10 C on the calculator's 1 oz (35 um).
    const trace::Finding width = trace::WidthFor(HeatingModel::Ipc2152, Layer::Outer, 0.035F, X(5), X(10));
    const double inMils = D(trace::WidthInMils(HeatingModel::Ipc2152, Layer::Outer, X(5), X(10),
                                               trace::MilsOfMm(ext::FromFloat(0.035F))));
    EXPECT_NEAR(D(width.value), inMils * 0.0254, 1e-14);
}

// The width found for a current and a rise carries that current at that rise, to the digits the texts show,
// once held as the calculator's own width (a float in its mil): the command line shows rises and
// currents to two decimals.
TEST(Heating, TheWidthFoundCarriesItsCurrentAtItsRise) {
    for (const HeatingModel model : trace::kHeatingModels) {
        for (const Layer layer : trace::kLayers) {
            for (const float thickness : kWindowThicknessesMm) {
                for (const double current : {0.1, 3.0, 20.0}) {
                    for (const double rise : {1.0, 10.0, 45.0}) {
                        const trace::Finding width =
                            trace::WidthFor(model, layer, thickness, X(current), X(rise));
                        const auto widthMil = ext::ToFloat(trace::CalculatorMilsOfMm(width.value));
                        const trace::Finding carried =
                            trace::CurrentFor(model, layer, thickness, widthMil, X(rise));
                        const trace::Finding heated =
                            trace::RiseFor(model, layer, thickness, widthMil, X(current));
                        EXPECT_EQ(mystrings::FormatFixed(carried.value, 0, 2, "."),
                                  mystrings::FormatFixed(X(current), 0, 2, "."));
                        EXPECT_EQ(mystrings::FormatFixed(heated.value, 0, 2, "."),
                                  mystrings::FormatFixed(X(rise), 0, 2, "."));
                        EXPECT_NEAR(D(carried.value) / current, 1, 1e-6);
                        EXPECT_NEAR(D(heated.value) / rise, 1, 1e-6);
                    }
                }
            }
        }
    }
}

// More current, more heat; more width, less; a larger rise allows more current and less width.
TEST(Heating, EachDirectionIsMonotonic) {
    for (const HeatingModel model : trace::kHeatingModels) {
        for (const Layer layer : trace::kLayers) {
            for (const float thickness : {0.0175F, 0.035F, 0.0525F, 0.105F, 0.3F}) {
                ext::Extended lastRise = X(0);
                ext::Extended lastWidth = X(0);
                for (int step = 1; step <= 400; ++step) {
                    const ext::Extended current = X(0.05 * step);
                    const ext::Extended rise = trace::RiseFor(model, layer, thickness, 20, current).value;
                    const ext::Extended width =
                        trace::WidthFor(model, layer, thickness, current, X(10)).value;
                    EXPECT_GT(rise, lastRise) << step;
                    EXPECT_GT(width, lastWidth) << step;
                    lastRise = rise;
                    lastWidth = width;
                }
                ext::Extended lastCurrent = X(0);
                ext::Extended widerRise = X(1e300);
                ext::Extended narrowerWidth = X(1e300);
                for (int step = 1; step <= 400; ++step) {
                    const ext::Extended rise = X(0.25 * step);
                    const ext::Extended current = trace::CurrentFor(model, layer, thickness, 20, rise).value;
                    const ext::Extended width = trace::WidthFor(model, layer, thickness, X(3), rise).value;
                    const ext::Extended wideRise =
                        trace::RiseFor(model, layer, thickness, static_cast<float>(step), X(3)).value;
                    EXPECT_GT(current, lastCurrent) << step;
                    EXPECT_LT(width, narrowerWidth) << step;
                    EXPECT_LT(wideRise, widerRise) << step;
                    lastCurrent = current;
                    narrowerWidth = width;
                    widerRise = wideRise;
                }
            }
        }
    }
}

// Beyond a fitted range the answer is still given, with the bounds it passes.
TEST(Heating, AnswersOutsideTheFittedRangeAreMarked) {
    struct Case {
        HeatingModel model;
        Layer layer;
        float thicknessMm;
        float widthMil;  // the calculator's
        double currentA;
        unsigned outside;
        const char* text;
    };
    constexpr unsigned kNone = 0;
    const std::array<Case, 11> kCases{{
        {HeatingModel::Ipc2221, Layer::Outer, 0.035F, 100, 3, kNone, ""},
        {HeatingModel::Ipc2221, Layer::Outer, 0.105F, 400, 35, kNone, ""},
        {HeatingModel::Ipc2221, Layer::Outer, 0.105F, 400, 35.5, trace::kCurrentAbove, "current above 35 A"},
        {HeatingModel::Ipc2221, Layer::Inner, 0.07F, 400, 18, trace::kCurrentAbove, "current above 17.5 A"},
        {HeatingModel::Ipc2152, Layer::Inner, 0.07F, 400, 18, kNone, ""},
        {HeatingModel::Ipc2221, Layer::Outer, 0.035F, 20, 5, trace::kRiseAbove, "rise above 100 C"},
        {HeatingModel::Ipc2152, Layer::Outer, 0.105F, 406, 3, kNone, ""},  // 3 oz, 399.6 mil of 0.0254 mm
        {HeatingModel::Ipc2152, Layer::Outer, 0.105F, 407, 3, trace::kWidthAbove,
         "width above 400 mil (10.16 mm)"},
        {HeatingModel::Ipc2152, Layer::Outer, 0.2F, 200, 3, trace::kCopperAbove,
         "copper above 3 oz (105 um)"},
        {HeatingModel::Ipc2221, Layer::Inner, 0.3F, 200, 3, trace::kCopperAbove,
         "copper above 3 oz (105 um)"},
        {HeatingModel::Ipc2152, Layer::Outer, 0.0175F, 2, 40, trace::kCurrentAbove | trace::kRiseAbove,
         "current above 35 A, rise above 100 C"},
    }};
    for (const Case& c : kCases) {
        const trace::Finding rise =
            trace::RiseFor(c.model, c.layer, c.thicknessMm, c.widthMil, X(c.currentA));
        EXPECT_EQ(rise.outside, c.outside) << c.currentA << " A " << c.widthMil << " mil " << c.thicknessMm;
        EXPECT_EQ(trace::OutsideText(c.model, c.layer, rise.outside), c.text);
        EXPECT_TRUE(ext::IsFinite(rise.value));
    }
    const trace::Finding thin = trace::RiseFor(HeatingModel::Ipc2152, Layer::Outer, 0.017F, 40, X(1));
    EXPECT_EQ(trace::OutsideText(HeatingModel::Ipc2152, Layer::Outer, thin.outside),
              "copper below 0.5 oz (17.5 um)");
    // A width found beyond 400 mil is marked as much as one given.
    const trace::Finding wide = trace::WidthFor(HeatingModel::Ipc2221, Layer::Outer, 0.035F, X(30), X(10));
    EXPECT_NE(wide.outside & trace::kWidthAbove, 0U);
}

}  // namespace
