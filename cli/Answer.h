#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Electrical.h"
#include "Extended.h"
#include "Heating.h"
#include "HeatingAnswer.h"

// One question and its answer: the window's resistance for a copper thickness, width and length, taken to a
// working temperature, and with a current the voltage drop along the trace and the power it turns into heat.
namespace cli {

// The temperature's constants and factor are the model's (trace/Electrical.h), named here as the command
// line has always named them.
using trace::kCopperTemperatureCoefficient;
using trace::kReferenceTemperatureC;
using trace::kZeroResistanceC;
inline ext::Extended TemperatureFactor(double temperatureC) {
    return trace::TemperatureFactor(ext::FromDouble(temperatureC));
}

struct Question {
    std::optional<int> weightOz;  // set when the thickness is one of the window's weights
    float thicknessMm = 0;
    float widthMil = 0;
    float lengthMm = 0;
    std::optional<double> temperatureC;  // the window's 20 degrees C when left out
    std::optional<double> currentA;
    std::optional<double> riseC;  // an allowed rise: with a current the width it needs, alone the current
};

// The window's start values: 1 ounce, 20 mil, 50 mm, at 20 degrees C and without a current.
Question StartQuestion();

struct Answer {
    float resistanceOhm = 0;  // at the temperature, held as a float like the window's
    std::optional<ext::Extended> dropV;
    std::optional<ext::Extended> powerW;
    HeatingAnswer heating;  // with a current or a rise, at the temperature as the ambient
};

struct Outcome {
    Answer answer;
    std::string problem;  // empty when the answer holds; otherwise why there is none
    [[nodiscard]] bool ok() const { return problem.empty(); }
};

// Without a temperature or at exactly 20 degrees C the resistance is the window's, bit for bit. A value
// below the smallest the texts can show (they would read "0") is no answer either: the problem names it.
Outcome Calculate(const Question& question);

// The lines a person reads: the window's resistance line ("Resistance 48.57m Ohm"), then with a current
// "Voltage drop 145.71m V" and "Power 437.14m W", then the heating's lines (HeatingAnswer.h), each ended by
// `separator` except the last.
void AppendText(std::string& out, const Answer& answer, std::string_view decimalSeparator,
                std::string_view lineSeparator);

// Where a batch's question came from: the input's name (empty when inputs are not named) and the line.
struct Source {
    std::string_view file;
    long long line = 0;
};

// One JSON object without a line end. Numbers always use "." and read back to the very value computed;
// a `source`, when given, comes first as "file" (when named) and "line".
void AppendJson(std::string& out, const Question& question, const Answer& answer,
                std::string_view decimalSeparator, std::optional<Source> source = std::nullopt);

}  // namespace cli
