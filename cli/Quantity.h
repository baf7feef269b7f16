#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Answer.h"
#include "TraceCalc.h"

// Reading the quantities a user types, with the units people write next to them. The number itself is read
// with a "." whatever the locale (it is also the batch format's number, where "," separates fields), and
// every result is in the unit the calculation uses.
namespace cli {

// A mil counts 0.025 mm here, as in the window (so 40 mil is exactly 1.00 mm), and an inch 1000 of those mil.
inline constexpr ext::Extended kMmPerMil = trace::kMmPerMil;
inline constexpr ext::Extended kMmPerInch = ext::FromParts({0xc800000000000000U, -59});  // 25: 1000 x 0.025
inline constexpr double kAbsoluteZeroC = -273.15;

enum class Quantity {
    Width,        // mil unless a unit says otherwise
    Length,       // mm
    Thickness,    // mm
    Weight,       // ounce: one of the window's weights
    Current,      // A
    Temperature,  // degrees C
    Rise,         // degrees C above the ambient temperature
};

// Beyond these a current or a temperature rise describes no trace on any board: refused as input.
inline constexpr double kMostCurrentA = 10000;
inline constexpr double kMostRiseC = 1000;

struct Reading {
    double value = 0;  // in the quantity's own unit (see above)
    // Empty when the text was read; otherwise why not, to follow the quoted text ("is not a number").
    std::string problem;
    bool unknownUnit = false;  // the number was fine, the unit after it is not one of the quantity's
    [[nodiscard]] bool ok() const { return problem.empty(); }
};

// `text` may have blanks around it and between the number and its unit. `decimalMark` is the mark its
// number is written with; a problem quotes the text as written.
Reading Read(Quantity quantity, std::string_view text, char decimalMark = '.');

// The units each quantity takes, as messages name them ("mil, mm, um, in"); other spellings of the same
// units (µm, °C) are read but not listed.
std::string UnitsOf(Quantity quantity);

// The window's copper weights in ounces, in the order of its list, and the thickness of each.
struct CopperWeight {
    int ounces;
    float thicknessMm;
};
std::span<const CopperWeight> CopperWeights();
std::optional<float> ThicknessOfWeight(double ounces);

// Puts a value that Read gave for `quantity` into the question: a weight sets the thickness too, a
// thickness forgets the weight.
void Apply(Quantity quantity, double value, Question& question);

}  // namespace cli
