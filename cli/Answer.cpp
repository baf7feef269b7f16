#include "Answer.h"

#include <cmath>
#include <utility>

#include "Extended.h"

#include "MyStrings.h"
#include "Quantity.h"
#include "Text.h"
#include "TraceCalc.h"

namespace cli {
namespace {

// The window's resistance field: two decimals in a five-wide field, as ResistanceLine renders it.
constexpr std::int32_t kDecimals = 2;
constexpr std::int32_t kFieldWidth = 5;

// Where the window's sliders and list stand when it opens.
constexpr int kStartWeightOz = 1;
constexpr float kStartWidthMil = 20.0F;
constexpr float kStartLengthMm = 50.0F;

void AppendEngineering(std::string& out, std::string_view name, ext::Extended value, std::string_view unit,
                       std::string_view decimalSeparator) {
    out.append(name).append(FloatToEng(value, kDecimals, kFieldWidth, true, decimalSeparator));
    out.append(" ").append(unit);
}

}  // namespace

Question StartQuestion() {
    Question question;
    question.weightOz = kStartWeightOz;
    question.thicknessMm = *ThicknessOfWeight(kStartWeightOz);
    question.widthMil = kStartWidthMil;
    question.lengthMm = kStartLengthMm;
    return question;
}

Outcome Calculate(const Question& question) {
    Outcome outcome;
    Answer& answer = outcome.answer;
    answer.resistanceOhm = trace::Resistance(question.thicknessMm, question.widthMil, question.lengthMm);
    if (question.temperatureC) {
        answer.resistanceOhm = ext::ToFloat(trace::ResistanceAt(ext::FromFloat(answer.resistanceOhm),
                                                                ext::FromDouble(*question.temperatureC)));
    }
    if (!std::isfinite(answer.resistanceOhm) || answer.resistanceOhm <= 0) {
        outcome.problem = "the resistance is out of range for these dimensions";
        return outcome;
    }
    if (question.currentA) {
        const ext::Extended current = ext::FromDouble(*question.currentA);
        const ext::Extended resistance = ext::FromFloat(answer.resistanceOhm);
        answer.dropV = trace::VoltageDrop(current, resistance);
        answer.powerW = trace::PowerLoss(current, resistance);
        if (!std::isfinite(ext::ToDouble(*answer.powerW)) || !std::isfinite(ext::ToDouble(*answer.dropV))) {
            outcome.problem = "the voltage drop or power is out of range for this current";
            return outcome;
        }
    }
    outcome.problem = TooSmallToShow("resistance", ext::FromFloat(answer.resistanceOhm), "Ohm");
    if (outcome.problem.empty() && answer.dropV)
        outcome.problem = TooSmallToShow("voltage drop", *answer.dropV, "V");
    if (outcome.problem.empty() && answer.powerW)
        outcome.problem = TooSmallToShow("power", *answer.powerW, "W");
    if (!outcome.problem.empty()) return outcome;
    HeatingInput heating;
    heating.thicknessMm = question.thicknessMm;
    heating.widthMil = question.widthMil;
    heating.resistanceAt20Ohm = trace::Resistance(question.thicknessMm, question.widthMil, question.lengthMm);
    heating.ambientC =
        question.temperatureC ? ext::FromDouble(*question.temperatureC) : kReferenceTemperatureC;
    heating.currentA = question.currentA;
    heating.riseC = question.riseC;
    HeatingOutcome heated = CalculateHeating(heating);
    answer.heating = heated.answer;
    outcome.problem = std::move(heated.problem);
    return outcome;
}

void AppendText(std::string& out, const Answer& answer, std::string_view decimalSeparator,
                std::string_view lineSeparator) {
    out += trace::ResistanceLine(answer.resistanceOhm, decimalSeparator);
    if (answer.dropV) {
        out += lineSeparator;
        AppendEngineering(out, "Voltage drop ", *answer.dropV, "V", decimalSeparator);
    }
    if (answer.powerW) {
        out += lineSeparator;
        AppendEngineering(out, "Power ", *answer.powerW, "W", decimalSeparator);
    }
    AppendHeatingText(out, answer.heating, decimalSeparator, lineSeparator);
}

void AppendJson(std::string& out, const Question& question, const Answer& answer,
                std::string_view decimalSeparator, std::optional<Source> source) {
    // Every member below starts with a comma; the first one's is taken off again.
    const std::size_t start = out.size();
    out += '{';
    if (source && !source->file.empty()) {
        out += ",\"file\":";
        AppendJsonString(out, source->file);
    }
    if (source) AppendMember(out, "line", source->line);
    if (question.weightOz) AppendMember(out, "weight_oz", *question.weightOz);
    AppendMember(out, "thickness_mm", question.thicknessMm);
    AppendMember(out, "width_mil", question.widthMil);
    AppendMember(out, "width_mm", ext::ToDouble(ext::Multiply(kMmPerMil, ext::FromFloat(question.widthMil))));
    AppendMember(out, "length_mm", question.lengthMm);
    AppendMember(out, "temperature_c", question.temperatureC.value_or(ext::ToDouble(kReferenceTemperatureC)));
    AppendMember(out, "resistance_ohm", answer.resistanceOhm);
    out += ",\"resistance_text\":";
    AppendJsonString(out, trace::ResistanceLine(answer.resistanceOhm, decimalSeparator));
    if (question.currentA) AppendMember(out, "current_a", *question.currentA);
    if (answer.dropV) AppendMember(out, "voltage_drop_v", ext::ToDouble(*answer.dropV));
    if (answer.powerW) AppendMember(out, "power_w", ext::ToDouble(*answer.powerW));
    if (question.riseC) AppendMember(out, "rise_c", *question.riseC);
    AppendHeatingJson(out, answer.heating);
    out += '}';
    out.erase(start + 1, 1);
}

}  // namespace cli
