#include "Quantity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Answer.h"
#include "FixedPoint.h"
#include "Text.h"
#include "TraceCalc.h"

namespace cli {
namespace {

struct Unit {
    std::string_view suffix;
    ext::Extended factor;  // value in the quantity's own unit per one of this unit
    bool listed = true;    // false for another spelling of a listed unit, which messages leave out
};

// Every factor as the 80-bit value the x87 gives for it (0.001 / 0.025 is 0.04 rounded there); the exact ones
// are integers.
constexpr ext::Extended kOne = ext::FromParts({1, 0});
constexpr ext::Extended kThousandth = ext::FromParts({0x83126e978d4fdf3bU, -73});  // 0.001
constexpr ext::Extended kMilPerMm = ext::FromParts({40, 0});                       // 1 / 0.025
constexpr ext::Extended kMilPerUm = ext::FromParts({0xa3d70a3d70a3d70aU, -68});    // 0.001 / 0.025
constexpr ext::Extended kMilPerInch = ext::FromParts({1000, 0});                   // 25 / 0.025
constexpr ext::Extended kMmPerCm = ext::FromParts({10, 0});
constexpr ext::Extended kMmPerM = ext::FromParts({1000, 0});
#if defined(HALVRIN_EXTENDED_NATIVE)
static_assert(kThousandth == 0.001L && kMilPerMm == 1.0L / 0.025L && kMilPerUm == 0.001L / 0.025L &&
                  kMilPerInch == 1000 * 0.025L / 0.025L && kMmPerInch == 1000 * 0.025L,
              "the factors are the 80-bit values of their expressions");
#endif

// The first entry of each table is the unit a bare number is in.
constexpr std::array kWidthUnits{Unit{"mil", kOne}, Unit{"mm", kMilPerMm}, Unit{"um", kMilPerUm},
                                 Unit{"\u00b5m", kMilPerUm, false}, Unit{"in", kMilPerInch}};
constexpr std::array kLengthUnits{Unit{"mm", kOne},
                                  Unit{"cm", kMmPerCm},
                                  Unit{"m", kMmPerM},
                                  Unit{"um", kThousandth},
                                  Unit{"\u00b5m", kThousandth, false},
                                  Unit{"mil", kMmPerMil},
                                  Unit{"in", kMmPerInch}};
constexpr std::array kThicknessUnits{Unit{"mm", kOne}, Unit{"um", kThousandth},
                                     Unit{"\u00b5m", kThousandth, false}, Unit{"mil", kMmPerMil},
                                     Unit{"in", kMmPerInch}};
constexpr std::array kWeightUnits{Unit{"oz", kOne}};
constexpr std::array kCurrentUnits{Unit{"A", kOne}, Unit{"mA", kThousandth}};
constexpr std::array kTemperatureUnits{Unit{"C", kOne}, Unit{"\u00b0C", kOne, false}};

std::span<const Unit> UnitsFor(Quantity quantity) {
    switch (quantity) {
        case Quantity::Width:
            return kWidthUnits;
        case Quantity::Length:
            return kLengthUnits;
        case Quantity::Thickness:
            return kThicknessUnits;
        case Quantity::Weight:
            return kWeightUnits;
        case Quantity::Current:
            return kCurrentUnits;
        case Quantity::Temperature:
        case Quantity::Rise:
            return kTemperatureUnits;
    }
    return {};
}

// Quantities the calculation holds as floats must stay finite and non-zero as floats.
bool FitsFloat(Quantity quantity, ext::Extended value) {
    if (quantity != Quantity::Width && quantity != Quantity::Length && quantity != Quantity::Thickness)
        return true;
    return value <= ext::FromFloat(std::numeric_limits<float>::max()) &&
           value >= ext::FromFloat(std::numeric_limits<float>::min());
}

// A temperature in a message, as the input would give it: "-273.15 C".
std::string Celsius(ext::Extended value) {
    return mystrings::FormatFixed(value, 0, 2, ".") + " C";
}

}  // namespace

std::string UnitsOf(Quantity quantity) {
    std::string list;
    for (const Unit& unit : UnitsFor(quantity)) {
        if (!unit.listed) continue;
        if (!list.empty()) list += ", ";
        list += unit.suffix;
    }
    return list;
}

std::span<const CopperWeight> CopperWeights() {
    // The window's list is the one source: its texts begin with the ounces ("2 ounce = 70um").
    static const std::vector<CopperWeight> weights = [] {
        std::vector<CopperWeight> list;
        const auto texts = trace::ThicknessTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            int ounces = 0;
            std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), ounces);
            list.push_back({ounces, *trace::ThicknessForIndex(static_cast<std::int32_t>(i))});
        }
        return list;
    }();
    return weights;
}

std::optional<float> ThicknessOfWeight(double ounces) {
    for (const CopperWeight& weight : CopperWeights()) {
        if (static_cast<double>(weight.ounces) == ounces) return weight.thicknessMm;
    }
    return std::nullopt;
}

Reading Read(Quantity quantity, std::string_view text, char decimalMark) {
    std::string_view rest = Trim(text);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    // from_chars reads only a point; the mark changes one character for one, so where the number ends in
    // the copy it ends in the text too, and the unit is taken from the text as the user wrote it.
    std::string pointed(rest);
    std::replace(pointed.begin(), pointed.end(), decimalMark, '.');
    double number = 0;
    const auto [end, error] = std::from_chars(pointed.data(), pointed.data() + pointed.size(), number);
    if (error == std::errc::invalid_argument) return {0, "is not a number"};
    if (error == std::errc::result_out_of_range) return {0, "is out of range"};
    const std::string_view suffix = Trim(rest.substr(static_cast<std::size_t>(end - pointed.data())));
    if (decimalMark == '.' && !suffix.empty() && suffix.front() == ',' && suffix.size() > 1 &&
        suffix[1] >= '0' && suffix[1] <= '9')
        return {0, "has a decimal comma; write the number with a \".\"", false};
    const std::span<const Unit> units = UnitsFor(quantity);
    const Unit* unit = suffix.empty() ? units.data() : nullptr;
    for (const Unit& candidate : units) {
        if (candidate.suffix == suffix) unit = &candidate;
    }
    if (unit == nullptr) {
        std::string problem = "has an unknown unit ";
        problem.append(Quoted(suffix)).append(" (").append(UnitsOf(quantity)).append(")");
        return {0, problem, true};
    }
    const bool temperature = quantity == Quantity::Temperature;
    if (!std::isfinite(number))
        return {0, temperature ? "is not a finite number" : "is not a finite positive number"};
    if (!temperature && number <= 0) return {0, "is not a finite positive number"};
    // from_chars rounds the decimal text to the nearest double, correctly on every platform, and the double
    // is exact in 80 bits: no decimal conversion of the platform's long double is involved.
    const ext::Extended value = ext::Multiply(ext::FromDouble(number), unit->factor);
    if (!FitsFloat(quantity, value)) return {0, "is out of range"};

    if (quantity == Quantity::Weight && !ThicknessOfWeight(number)) {
        std::string problem = "is not one of the copper weights (";
        for (const CopperWeight& weight : CopperWeights()) {
            problem += std::to_string(weight.ounces);
            problem += weight.ounces == CopperWeights().back().ounces ? " oz)" : ", ";
        }
        return {0, problem};
    }
    if (quantity == Quantity::Current && value > ext::FromDouble(kMostCurrentA))
        return {0, "is above 10 kA, more than any trace carries"};
    if (quantity == Quantity::Rise && value > ext::FromDouble(kMostRiseC))
        return {0, "is above 1000 C (copper melts at 1085 C)"};
    if (temperature && value <= ext::FromDouble(kAbsoluteZeroC))
        return {0, "is at or below absolute zero (" + Celsius(ext::FromDouble(kAbsoluteZeroC)) + ")"};
    if (temperature && TemperatureFactor(number) <= 0)
        return {0, "is at or below " + Celsius(kZeroResistanceC) +
                       ", where the copper's resistance reaches zero"};
    return {ext::ToDouble(value), {}};
}

void Apply(Quantity quantity, double value, Question& question) {
    switch (quantity) {
        case Quantity::Width:
            question.widthMil = static_cast<float>(value);
            break;
        case Quantity::Length:
            question.lengthMm = static_cast<float>(value);
            break;
        case Quantity::Weight:
            question.weightOz = static_cast<int>(value);
            question.thicknessMm = *ThicknessOfWeight(value);
            break;
        case Quantity::Thickness:
            question.weightOz.reset();
            question.thicknessMm = static_cast<float>(value);
            break;
        case Quantity::Current:
            question.currentA = value;
            break;
        case Quantity::Temperature:
            question.temperatureC = value;
            break;
        case Quantity::Rise:
            question.riseC = value;
            break;
    }
}

}  // namespace cli
