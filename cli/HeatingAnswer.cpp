#include "HeatingAnswer.h"

#include "Electrical.h"
#include "FixedPoint.h"
#include "MyStrings.h"
#include "Text.h"

namespace cli {
namespace {

constexpr std::int32_t kDecimals = 2;
constexpr std::int32_t kWidthMmDecimals = 3;

void AppendEngineering(std::string& out, ext::Extended value, std::string_view unit,
                       std::string_view decimalSeparator) {
    out.append(FloatToEng(value, kDecimals, 0, true, decimalSeparator)).append(" ").append(unit);
}

void AppendFixed(std::string& out, ext::Extended value, std::int32_t decimals, std::string_view unit,
                 std::string_view decimalSeparator) {
    out.append(mystrings::FormatFixed(value, 0, decimals, decimalSeparator)).append(" ").append(unit);
}

Heated HeatedAt(const HeatingInput& input, ext::Extended riseC, ext::Extended currentA) {
    Heated heated;
    heated.temperatureC = ext::Add(input.ambientC, riseC);
    heated.resistanceOhm = trace::ResistanceAt(ext::FromFloat(input.resistanceAt20Ohm), heated.temperatureC);
    heated.dropV = trace::VoltageDrop(currentA, heated.resistanceOhm);
    heated.powerW = trace::PowerLoss(currentA, heated.resistanceOhm);
    return heated;
}

// "ipc2152_outer", the end of each of the figure's keys.
std::string KeyOf(const HeatingFigure& figure) {
    std::string key(trace::ModelKey(figure.model));
    return key.append("_").append(trace::LayerName(figure.layer));
}

void AppendKeyed(std::string& out, std::string_view quantity, const std::string& key, ext::Extended value) {
    AppendMember(out, std::string(quantity).append("_").append(key), ext::ToDouble(value));
}

}  // namespace

std::string TooSmallToShow(std::string_view name, ext::Extended value, std::string_view unit) {
    if (value >= mystrings::kZeroCutOff) return {};
    std::string problem = "the ";
    problem.append(name).append(" is below ");
    AppendNumber(problem, ext::ToDouble(mystrings::kZeroCutOff));  // "1e-18", as the double nearest it reads
    problem.append(" ").append(unit).append(", the smallest value the answer can show");
    return problem;
}

HeatingOutcome CalculateHeating(const HeatingInput& input) {
    HeatingOutcome outcome;
    HeatingAnswer& answer = outcome.answer;
    if (input.currentA && input.riseC) {
        answer.asked = HeatingAsked::Width;
    } else if (input.currentA) {
        answer.asked = HeatingAsked::Rise;
    } else if (input.riseC) {
        answer.asked = HeatingAsked::Current;
    } else {
        return outcome;
    }
    const ext::Extended current = ext::FromDouble(input.currentA.value_or(0));
    const ext::Extended rise = ext::FromDouble(input.riseC.value_or(0));
    std::size_t next = 0;
    for (const trace::HeatingModel model : trace::kHeatingModels) {
        for (const trace::Layer layer : trace::kLayers) {
            HeatingFigure& figure = answer.figures[next++];
            figure.model = model;
            figure.layer = layer;
            switch (answer.asked) {
                case HeatingAsked::Width:
                    figure.finding = trace::WidthFor(model, layer, input.thicknessMm, current, rise);
                    break;
                case HeatingAsked::Rise:
                    figure.finding = trace::RiseFor(model, layer, input.thicknessMm, input.widthMil, current);
                    figure.heated = HeatedAt(input, figure.finding.value, current);
                    break;
                default:
                    figure.finding = trace::CurrentFor(model, layer, input.thicknessMm, input.widthMil, rise);
                    figure.heated = HeatedAt(input, rise, figure.finding.value);
                    if (outcome.problem.empty())
                        outcome.problem = TooSmallToShow("current", figure.finding.value, "A");
                    break;
            }
            if (outcome.problem.empty() && figure.heated) {
                outcome.problem = TooSmallToShow("voltage drop", figure.heated->dropV, "V");
                if (outcome.problem.empty())
                    outcome.problem = TooSmallToShow("power", figure.heated->powerW, "W");
            }
        }
    }
    return outcome;
}

void AppendHeatingText(std::string& out, const HeatingAnswer& answer, std::string_view decimalSeparator,
                       std::string_view lineSeparator) {
    if (answer.asked == HeatingAsked::Nothing) return;
    for (const HeatingFigure& figure : answer.figures) {
        out.append(lineSeparator).append(trace::ModelName(figure.model)).append(" ");
        out.append(trace::LayerName(figure.layer)).append(" layer: ");
        const ext::Extended value = figure.finding.value;
        switch (answer.asked) {
            case HeatingAsked::Width:
                out += "width ";
                AppendFixed(out, value, kWidthMmDecimals, "mm", decimalSeparator);
                out += " = ";
                AppendFixed(out, trace::CalculatorMilsOfMm(value), kDecimals, "mil", decimalSeparator);
                break;
            case HeatingAsked::Rise:
                out += "rise ";
                AppendFixed(out, value, kDecimals, "C", decimalSeparator);
                out += " to ";
                break;
            default:
                out += "current ";
                AppendEngineering(out, value, "A", decimalSeparator);
                out += " at ";
                break;
        }
        if (figure.heated) {
            AppendFixed(out, figure.heated->temperatureC, kDecimals, "C, ", decimalSeparator);
            AppendEngineering(out, figure.heated->resistanceOhm, "Ohm, ", decimalSeparator);
            AppendEngineering(out, figure.heated->dropV, "V, ", decimalSeparator);
            AppendEngineering(out, figure.heated->powerW, "W", decimalSeparator);
        }
        if (!figure.finding.inRange()) {
            out.append(" (outside ").append(trace::ModelName(figure.model)).append("'s range: ");
            out.append(trace::OutsideText(figure.model, figure.layer, figure.finding.outside)).append(")");
        }
    }
}

void AppendHeatingJson(std::string& out, const HeatingAnswer& answer) {
    if (answer.asked == HeatingAsked::Nothing) return;
    for (const HeatingFigure& figure : answer.figures) {
        const std::string key = KeyOf(figure);
        switch (answer.asked) {
            case HeatingAsked::Width:
                AppendKeyed(out, "width_mm", key, figure.finding.value);
                AppendKeyed(out, "width_mil", key, trace::CalculatorMilsOfMm(figure.finding.value));
                break;
            case HeatingAsked::Rise:
                AppendKeyed(out, "rise_c", key, figure.finding.value);
                break;
            default:
                AppendKeyed(out, "current_a", key, figure.finding.value);
                break;
        }
        if (figure.heated) {
            AppendKeyed(out, "heated_temperature_c", key, figure.heated->temperatureC);
            AppendKeyed(out, "heated_resistance_ohm", key, figure.heated->resistanceOhm);
            AppendKeyed(out, "heated_voltage_drop_v", key, figure.heated->dropV);
            AppendKeyed(out, "heated_power_w", key, figure.heated->powerW);
        }
        out.append(",\"in_range_")
            .append(key)
            .append("\":")
            .append(figure.finding.inRange() ? "true" : "false");
        if (!figure.finding.inRange()) {
            out.append(",\"outside_range_").append(key).append("\":");
            AppendJsonString(out, trace::OutsideText(figure.model, figure.layer, figure.finding.outside));
        }
    }
}

std::string RiseAboveLimit(const HeatingAnswer& answer, trace::HeatingModel model, double mostC) {
    if (answer.asked != HeatingAsked::Rise) return {};
    std::string layers;
    for (const HeatingFigure& figure : answer.figures) {
        if (figure.model != model || figure.finding.value <= ext::FromDouble(mostC)) continue;
        layers.append(layers.empty() ? "" : ", ").append(trace::LayerName(figure.layer)).append(" layer ");
        AppendFixed(layers, figure.finding.value, kDecimals, "C", ".");
    }
    if (layers.empty()) return {};
    std::string complaint(trace::ModelName(model));
    complaint.append(" rise above the ");
    AppendFixed(complaint, ext::FromDouble(mostC), kDecimals, "C", ".");
    return complaint.append(" of --max-rise: ").append(layers);
}

}  // namespace cli
