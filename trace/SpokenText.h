#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a screen reader says for the window's quantities: units and prefixes as words ("milliohm", not
// "m Ohm"), numbers with the same digits and decimal separator the window shows. The visible texts are in
// TraceCalc.h; these are only ever spoken.
namespace trace {

// A number as the texts render it, with its unit's word: "48.57m" and "ohm" -> "48.57 milliohm";
// "1.50e15" -> "1.50 times ten to the 15 ohm".
std::string EngineeringInWords(const std::string& rendered, std::string_view unit);
std::string SpokenResistance(float Resistance,
                             std::string_view DecimalSeparator);  // resistance 48.57 milliohm
// The result field's line (ResistanceLine) in words, the same as SpokenResistance of its resistance; any
// other text comes back unchanged.
std::string SpokenResistanceLine(std::string_view line);
std::string SpokenWidth(float WidthMil, std::string_view DecimalSeparator);  // 20 mil, 0.50 millimetres
std::string SpokenLength(float LengthMm);                                    // 50 millimetres
// The sliders' names as they move, the same in every window: "Trace width 21 mil, 0.53 millimetres".
std::string WidthTrackName(float WidthMil, std::string_view DecimalSeparator);
std::string LengthTrackName(float LengthMm);  // Trace length 50 millimetres
// What each control is for, heard after its name.
inline constexpr std::string_view kThicknessBoxDescription =
    "Copper weight in ounces: pick one, or type its first digit";
inline constexpr std::string_view kWidthTrackDescription = "Trace width in mil, 4 to 200";
inline constexpr std::string_view kLengthTrackDescription = "Trace length in millimetres, 5 to 100";
// The list row in words ("1 ounce, 35 micrometres"); for an index outside the list, that nothing matches.
std::string SpokenThickness(std::int32_t index);

// What is heard after a change: the changed input in words (one of the above), then the resistance of the
// three quantities in words: "21 mil, 0.53 millimetres, resistance 46.26 milliohm".
std::string SpokenChange(std::string_view input, float ThicknessMm, float WidthMil, float LengthMm,
                         std::string_view DecimalSeparator);

// The same with the C runtime's current decimal separator.
std::string SpokenChange(std::string_view input, float ThicknessMm, float WidthMil, float LengthMm);
std::string SpokenResistance(float Resistance);
std::string SpokenWidth(float WidthMil);
std::string WidthTrackName(float WidthMil);

}  // namespace trace
