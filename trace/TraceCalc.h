#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Extended.h"

namespace trace {

// Start-up values of the quantities, before the sliders have been read. They must be positive: the first
// recompute divides by them.
inline constexpr float kStartThicknessMm = 0.035F;
inline constexpr float kStartWidthMil = 5.0F;
inline constexpr float kStartLengthMm = 50.0F;
static_assert(kStartThicknessMm > 0 && kStartWidthMil > 0 && kStartLengthMm > 0,
              "the first recompute divides by the start-up values");

// 0.025 and not 0.0254 on purpose: the rounded figure, so that 40 mil reads as exactly 1.00 mm. The command
// line converts its units with it too.
inline constexpr ext::Extended kMmPerMil = ext::FromParts({0xcccccccccccccccdU, -69});  // 0.025 in 80 bits

// Every position the two sliders can take, ends included: the whole domain of the calculator.
struct SliderRange {
    int First;
    int Last;
};
inline constexpr SliderRange kWidthMilRange{4, 200};
inline constexpr SliderRange kLengthMmRange{5, 100};

// The thickness in mm of list row `index`, or nothing for an index outside the table (such as -1).
std::optional<float> ThicknessForIndex(std::int32_t index);
// The list texts, in table order.
std::span<const std::string_view> ThicknessTexts();

// DC resistance in ohm of a copper trace, computed in extended precision and stored as a float.
float Resistance(float ThicknessMm, float WidthMil, float LengthMm);

// The texts below use the decimal separator of the C runtime's current numeric locale; the overloads that
// take one use that instead.
std::string ResistanceLine(float Resistance);  // "Resistance " + FloatToEng(...) + " Ohm"
std::string ResistanceLine(float Resistance, std::string_view DecimalSeparator);
std::string WidthText(float WidthMil);  // e.g. width 20mil = 0.50mm
std::string WidthText(float WidthMil, std::string_view DecimalSeparator);
// The width in millimetres alone, as the width label shows it ("0.50"); never padded over this range.
std::string WidthMmText(float WidthMil, std::string_view DecimalSeparator);
std::string LengthText(float LengthMm);  // e.g. length 50mm

}  // namespace trace
