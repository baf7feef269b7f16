#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"

// How hot a trace gets for a current, and how much current or width a temperature rise allows, by the two
// models designers use. Both are fitted in mils of 0.0254 mm (not the calculator's 0.025 mm mil) and degrees
// C.
//
// IPC-2221 (6.2): I = k dT^0.44 A^0.725, A the cross-section in square mils, k 0.048 outer, 0.024 inner.
// Its stated range: up to 35 A outer and 17.5 A inner, rises up to 100 C, widths up to 400 mil, 0.5 to 3 oz.
//
// IPC-2152 as Brooks and Adam fitted its charts (2015, table 3-1): dT = K I^a W^b Th^c, W and Th in mils.
// One row for an outer layer; for an inner one a row per copper weight (0.5, 1, 2, 3 oz). An inner trace
// takes the row of the listed weight nearest its thickness (an ounce is the calculator's 35 um; the changes
// of row fall at 0.75, 1.5 and 2.5 oz, a thickness exactly there taking the heavier row), and its own
// thickness in Th. The fit has rows for 0.5 to 3 oz only; for it this program marks the same bounds as
// IPC-2221's outer layer (35 A, a rise of 100 C, 400 mil) on both layers, IPC-2152 having found inner traces
// to cool about as well as outer ones.
namespace trace {

enum class HeatingModel : std::uint8_t { Ipc2152, Ipc2221 };
enum class Layer : std::uint8_t { Outer, Inner };

inline constexpr std::array kHeatingModels{HeatingModel::Ipc2152, HeatingModel::Ipc2221};
inline constexpr std::array kLayers{Layer::Outer, Layer::Inner};

// "IPC-2152", "IPC-2221"; "ipc2152", "ipc2221" as keys and option values name them; "outer", "inner".
std::string_view ModelName(HeatingModel model);
std::string_view ModelKey(HeatingModel model);
std::string_view LayerName(Layer layer);

// The bounds a question can pass, each a bit of Finding::outside.
enum Bound : unsigned {
    kCurrentAbove = 1U,
    kRiseAbove = 2U,
    kWidthAbove = 4U,
    kCopperBelow = 8U,
    kCopperAbove = 16U,
};

// A model's answer and the bounds of its fitted range that the question (answer included) lies beyond.
struct Finding {
    ext::Extended value{};
    unsigned outside = 0;
    [[nodiscard]] bool inRange() const { return outside == 0; }
};

// "current above 35 A, rise above 100 C": the bounds in `outside`, in the order of Bound.
std::string OutsideText(HeatingModel model, Layer layer, unsigned outside);

// The formulas themselves, in mils of 0.0254 mm, amperes and degrees C.
ext::Extended RiseInMils(HeatingModel model, Layer layer, ext::Extended currentA, ext::Extended widthMil,
                         ext::Extended thicknessMil);
ext::Extended CurrentInMils(HeatingModel model, Layer layer, ext::Extended riseC, ext::Extended widthMil,
                            ext::Extended thicknessMil);
ext::Extended WidthInMils(HeatingModel model, Layer layer, ext::Extended currentA, ext::Extended riseC,
                          ext::Extended thicknessMil);

// The same for the calculator's trace: thickness in mm and width in its own mil of 0.025 mm (as the window
// and the command line take them). A width found is in mm.
Finding RiseFor(HeatingModel model, Layer layer, float thicknessMm, float widthMil, ext::Extended currentA);
Finding CurrentFor(HeatingModel model, Layer layer, float thicknessMm, float widthMil, ext::Extended riseC);
Finding WidthFor(HeatingModel model, Layer layer, float thicknessMm, ext::Extended currentA,
                 ext::Extended riseC);

// Conversions between the calculator's units and the formulas' mil of 0.0254 mm.
ext::Extended MilsOfMm(ext::Extended mm);            // mm / 0.0254
ext::Extended MmOfMils(ext::Extended mils);          // mils x 0.0254
ext::Extended CalculatorMilsOfMm(ext::Extended mm);  // mm / 0.025
// The cross-section of the calculator's trace in square mils of 0.0254 mm, from its exact mm^2.
ext::Extended SquareMilsOf(float thicknessMm, float widthMil);

}  // namespace trace
