#include "TraceCalc.h"

#include <array>
#include <cmath>

#include "Extended.h"

#include "DecimalSeparator.h"
#include "FixedPoint.h"
#include "MyStrings.h"

namespace trace {
namespace {

struct CopperWeight {
    std::string_view text;
    float thicknessMm;
};

// The 6 and 9 ounce rows carry 200 and 300 um as the list shows them, not 6 x 35 and 9 x 35.
constexpr std::array<CopperWeight, 5> kCopperWeights{{{"1 ounce = 35um", 0.035F},
                                                      {"2 ounce = 70um", 0.07F},
                                                      {"3 ounce = 105um", 0.105F},
                                                      {"6 ounce = 200um", 0.2F},
                                                      {"9 ounce = 300um", 0.3F}}};

constexpr std::array<std::string_view, kCopperWeights.size()> kThicknessTexts = [] {
    std::array<std::string_view, kCopperWeights.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = kCopperWeights[i].text;
    return texts;
}();

constexpr float kMmPerMetre = 1000.0F;
constexpr ext::Extended kCopperResistivity =
    ext::FromParts({0x8b4395810624dd2fU, -69});  // 0.017 ohm mm^2 / m
#if defined(HALVRIN_EXTENDED_NATIVE)
static_assert(kCopperResistivity == 0.017L && kMmPerMil == 0.025L, "the constants are the 80-bit literals");
#endif

constexpr std::int32_t kResistanceDecimals = 2;
constexpr std::int32_t kResistanceFieldWidth = 5;
constexpr std::int32_t kWidthMmField = 4;
constexpr std::int32_t kWidthMmDecimals = 2;

}  // namespace

std::optional<float> ThicknessForIndex(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kCopperWeights.size()) return std::nullopt;
    return kCopperWeights[static_cast<std::size_t>(index)].thicknessMm;
}

std::span<const std::string_view> ThicknessTexts() {
    return kThicknessTexts;
}

float Resistance(float ThicknessMm, float WidthMil, float LengthMm) {
    // Step by step in extended precision: the order fixes the last bits of the float result.
    const ext::Extended lengthMetres = ext::Divide(ext::FromFloat(LengthMm), ext::FromFloat(kMmPerMetre));
    const ext::Extended resistivityTimesLength = ext::Multiply(lengthMetres, kCopperResistivity);
    const ext::Extended widthMm = ext::Multiply(kMmPerMil, ext::FromFloat(WidthMil));
    const ext::Extended crossSectionMm2 = ext::Multiply(widthMm, ext::FromFloat(ThicknessMm));
    return ext::ToFloat(ext::Divide(resistivityTimesLength, crossSectionMm2));
}

std::string ResistanceLine(float Resistance, std::string_view DecimalSeparator) {
    return "Resistance " +
           FloatToEng(ext::FromFloat(Resistance), kResistanceDecimals, kResistanceFieldWidth, true,
                      DecimalSeparator) +
           " Ohm";
}

std::string ResistanceLine(float Resistance) {
    return ResistanceLine(Resistance, mystrings::PlatformDecimalSeparator());
}

std::string WidthMmText(float WidthMil, std::string_view DecimalSeparator) {
    const ext::Extended widthMm = ext::Multiply(ext::FromFloat(WidthMil), kMmPerMil);
    return mystrings::FormatFixed(widthMm, kWidthMmField, kWidthMmDecimals, DecimalSeparator);
}

std::string WidthText(float WidthMil, std::string_view DecimalSeparator) {
    return "width " + std::to_string(std::lround(WidthMil)) +
           "mil = " + WidthMmText(WidthMil, DecimalSeparator) + "mm";
}

std::string WidthText(float WidthMil) {
    return WidthText(WidthMil, mystrings::PlatformDecimalSeparator());
}

std::string LengthText(float LengthMm) {
    return "length " + std::to_string(std::lround(LengthMm)) + "mm";
}

}  // namespace trace
