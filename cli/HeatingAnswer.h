#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Extended.h"
#include "Heating.h"

// The heating part of an answer: with a current, the rise it causes by both models on both layers; with an
// allowed rise as well, the width each needs; with the rise alone, the current the trace carries at it. The
// resistance, voltage drop and power at the temperature reached (ambient plus rise) come with the rise and
// the current. The ambient is the question's temperature.
namespace cli {

enum class HeatingAsked { Nothing, Rise, Current, Width };

// The trace's state at the temperature the rise takes it to.
struct Heated {
    ext::Extended temperatureC{};
    ext::Extended resistanceOhm{};
    ext::Extended dropV{};
    ext::Extended powerW{};
};

struct HeatingFigure {
    trace::HeatingModel model = trace::HeatingModel::Ipc2152;
    trace::Layer layer = trace::Layer::Outer;
    trace::Finding finding;  // the rise in C, the current in A or the width in mm
    std::optional<Heated> heated;
};

struct HeatingAnswer {
    HeatingAsked asked = HeatingAsked::Nothing;
    std::array<HeatingFigure, 4> figures{};  // IPC-2152 outer, inner, then IPC-2221 outer, inner
};

struct HeatingInput {
    float thicknessMm = 0;
    float widthMil = 0;
    float resistanceAt20Ohm = 0;  // the window's resistance, before the temperature
    ext::Extended ambientC{};
    std::optional<double> currentA;
    std::optional<double> riseC;
};

// The figures, or a problem when one is too small for the texts to show (as for the other figures).
struct HeatingOutcome {
    HeatingAnswer answer;
    std::string problem;
};
HeatingOutcome CalculateHeating(const HeatingInput& input);

// One text per figure, in the order above ("IPC-2152 outer layer: rise 28.25 C to 48.25 C, ..."), each
// preceded by `lineSeparator`.
void AppendHeatingText(std::string& out, const HeatingAnswer& answer, std::string_view decimalSeparator,
                       std::string_view lineSeparator);

// The JSON members, each starting with a comma.
void AppendHeatingJson(std::string& out, const HeatingAnswer& answer);

// The texts write a magnitude below the formatter's cut-off as a bare "0", which would read as an answer: the
// problem that says so ("the voltage drop is below 1e-18 V, ..."), or empty.
std::string TooSmallToShow(std::string_view name, ext::Extended value, std::string_view unit);

// For --max-rise: the complaint when a rise by `model` on either layer is above `mostC`, else empty.
std::string RiseAboveLimit(const HeatingAnswer& answer, trace::HeatingModel model, double mostC);

}  // namespace cli
