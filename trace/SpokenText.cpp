#include "SpokenText.h"

#include <algorithm>
#include <cmath>

#include "DecimalSeparator.h"
#include "SiPrefix.h"
#include "TraceCalc.h"

namespace trace {
namespace {

std::string Rounded(float value) {
    return std::to_string(std::lround(value));
}

}  // namespace

std::string EngineeringInWords(const std::string& rendered, std::string_view unit) {
    if (const auto e = rendered.find('e'); e != std::string::npos) {
        return rendered.substr(0, e) + " times ten to the " + rendered.substr(e + 1) + " " +
               std::string(unit);
    }
    if (!rendered.empty()) {
        if (const auto* prefix = mystrings::PrefixForLetter(rendered.back()); prefix != nullptr) {
            return rendered.substr(0, rendered.size() - 1) + " " + std::string(prefix->word) +
                   std::string(unit);
        }
    }
    return rendered + " " + std::string(unit);
}

// From the very line the result field shows, so what is heard can never differ from what is seen.
std::string SpokenResistance(float Resistance, std::string_view DecimalSeparator) {
    return SpokenResistanceLine(ResistanceLine(Resistance, DecimalSeparator));
}

std::string SpokenResistanceLine(std::string_view line) {
    constexpr std::string_view kHead = "Resistance ";
    constexpr std::string_view kTail = " Ohm";
    if (!line.starts_with(kHead) || !line.ends_with(kTail) || line.size() < kHead.size() + kTail.size()) {
        return std::string(line);
    }
    std::string_view number = line.substr(kHead.size(), line.size() - kHead.size() - kTail.size());
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    return "resistance " + EngineeringInWords(std::string(number), "ohm");
}

std::string SpokenChange(std::string_view input, float ThicknessMm, float WidthMil, float LengthMm,
                         std::string_view DecimalSeparator) {
    return std::string(input) + ", " +
           SpokenResistance(Resistance(ThicknessMm, WidthMil, LengthMm), DecimalSeparator);
}

std::string SpokenChange(std::string_view input, float ThicknessMm, float WidthMil, float LengthMm) {
    return SpokenChange(input, ThicknessMm, WidthMil, LengthMm, mystrings::PlatformDecimalSeparator());
}

std::string SpokenResistance(float Resistance) {
    return SpokenResistance(Resistance, mystrings::PlatformDecimalSeparator());
}

std::string SpokenWidth(float WidthMil, std::string_view DecimalSeparator) {
    return Rounded(WidthMil) + " mil, " + WidthMmText(WidthMil, DecimalSeparator) + " millimetres";
}

std::string SpokenWidth(float WidthMil) {
    return SpokenWidth(WidthMil, mystrings::PlatformDecimalSeparator());
}

std::string SpokenLength(float LengthMm) {
    return Rounded(LengthMm) + " millimetres";
}

std::string WidthTrackName(float WidthMil, std::string_view DecimalSeparator) {
    return "Trace width " + SpokenWidth(WidthMil, DecimalSeparator);
}

std::string WidthTrackName(float WidthMil) {
    return WidthTrackName(WidthMil, mystrings::PlatformDecimalSeparator());
}

std::string LengthTrackName(float LengthMm) {
    return "Trace length " + SpokenLength(LengthMm);
}

// From the list text itself ("2 ounce = 70um"), so the spoken row can never disagree with the shown one.
std::string SpokenThickness(std::int32_t index) {
    const auto texts = ThicknessTexts();
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) return "no matching copper weight";
    std::string text(texts[static_cast<std::size_t>(index)]);
    if (const auto equals = text.find(" = "); equals != std::string::npos) text.replace(equals, 3, ", ");
    if (text.ends_with("um")) text.replace(text.size() - 2, 2, " micrometres");
    return text;
}

}  // namespace trace
