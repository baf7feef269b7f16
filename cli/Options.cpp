#include "Options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "Quantity.h"
#include "Text.h"

#ifndef HALVRIN_VERSION
#error "the build passes the project's version as HALVRIN_VERSION"
#endif

namespace cli {
namespace {

enum class Key {
    Width,
    Length,
    Weight,
    Thickness,
    Current,
    Temperature,
    Rise,
    MaxRise,
    Model,
    Json,
    Batch,
    Help,
    Version
};

struct OptionName {
    std::string_view name;
    Key key;
    bool takesValue;
};

constexpr std::array kOptions{
    OptionName{"--width", Key::Width, true},     OptionName{"--length", Key::Length, true},
    OptionName{"--weight", Key::Weight, true},   OptionName{"--thickness", Key::Thickness, true},
    OptionName{"--current", Key::Current, true}, OptionName{"--temperature", Key::Temperature, true},
    OptionName{"--rise", Key::Rise, true},       OptionName{"--max-rise", Key::MaxRise, true},
    OptionName{"--model", Key::Model, true},     OptionName{"--json", Key::Json, false},
    OptionName{"--batch", Key::Batch, false},    OptionName{"--help", Key::Help, false},
    OptionName{"-h", Key::Help, false},          OptionName{"--version", Key::Version, false},
};

// "--width=40" names --width as much as "--width 40" does.
std::string_view NameOf(std::string_view argument) {
    return argument.substr(0, argument.find('='));
}

const OptionName* FindOption(std::string_view argument) {
    const std::string_view name = NameOf(argument);
    const auto* found = std::find_if(kOptions.begin(), kOptions.end(),
                                     [name](const OptionName& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// From the QGuiApplication and QApplication documentation and what Qt 6 reads (X11 ones included).
constexpr std::array<std::string_view, 16> kQtOptionsWithValue{"platform",
                                                               "platformpluginpath",
                                                               "platformtheme",
                                                               "plugin",
                                                               "qwindowgeometry",
                                                               "qwindowicon",
                                                               "qwindowtitle",
                                                               "session",
                                                               "display",
                                                               "geometry",
                                                               "title",
                                                               "icon",
                                                               "name",
                                                               "style",
                                                               "stylesheet",
                                                               "visual"};
constexpr std::array<std::string_view, 9> kQtFlags{
    "reverse", "nograb", "dograb", "sync", "widgetcount", "testability", "qdebug", "qdevel", "qmljsdebugger"};

Quantity QuantityOf(Key key) {
    switch (key) {
        case Key::Length:
            return Quantity::Length;
        case Key::Weight:
            return Quantity::Weight;
        case Key::Thickness:
            return Quantity::Thickness;
        case Key::Current:
            return Quantity::Current;
        case Key::Temperature:
            return Quantity::Temperature;
        case Key::Rise:
        case Key::MaxRise:
            return Quantity::Rise;
        default:
            return Quantity::Width;
    }
}

Request Failed(std::string error) {
    Request request;
    request.mode = Mode::Error;
    request.error = std::move(error);
    return request;
}

Request WindowRequest(std::span<const char* const> arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument(arguments[i]);
        if (argument.size() < 2 || argument.front() != '-') continue;  // Qt leaves other words alone too
        const QtOption qt = ClassifyQtOption(argument);
        if (!qt.known) return Failed("unknown option " + Quoted(argument) + " (see halvrin --help)");
        if (qt.takesValue) ++i;
    }
    Request request;
    request.windowArguments = arguments.size();
    return request;
}

bool AsksForHelp(std::string_view argument, System system) {
    if (argument == "--help" || argument == "-h") return true;
    if (system != System::Windows) return false;
    // Windows' own programs answer "/?", and take their switches in any case.
    const auto sameLetters = [](std::string_view word, std::string_view lower) {
        return word.size() == lower.size() && std::equal(lower.begin(), lower.end(), word.begin(),
                                                         [](char l, char c) { return l == (c | 0x20); });
    };
    return argument == "/?" || argument == "-?" || sameLetters(argument, "/help");
}

// Whether an option describes the trace itself (a batch takes those from its lines) or the conditions.
bool IsDimension(Key key) {
    return key == Key::Width || key == Key::Length || key == Key::Weight || key == Key::Thickness;
}

std::optional<trace::HeatingModel> ModelNamed(std::string_view name) {
    for (const trace::HeatingModel model : trace::kHeatingModels) {
        if (name == trace::ModelKey(model)) return model;
    }
    return std::nullopt;
}

// A word that is no option: "-" (standard input) or anything not starting with "-".
bool IsOperand(std::string_view argument) {
    return argument == "-" || !argument.starts_with("-");
}

}  // namespace

QtOption ClassifyQtOption(std::string_view argument) {
    if (argument.size() < 2 || argument.front() != '-') return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const bool withValue =
        std::find(kQtOptionsWithValue.begin(), kQtOptionsWithValue.end(), name) != kQtOptionsWithValue.end();
    const bool flag = std::find(kQtFlags.begin(), kQtFlags.end(), name) != kQtFlags.end();
    if (!withValue && !flag) return {};
    return {true, withValue && equals == std::string_view::npos};
}

Request ParseArguments(std::span<const char* const> all, System system) {
    const auto endOfOptions =
        std::find_if(all.begin(), all.end(), [](const char* a) { return std::string_view(a) == "--"; });
    const std::span<const char* const> arguments(all.begin(), endOfOptions);
    const std::span<const char* const> words =
        endOfOptions == all.end() ? std::span<const char* const>() : std::span(endOfOptions + 1, all.end());

    // A value of one of Qt's options is Qt's, even where it looks like an option of ours.
    bool ours = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (AsksForHelp(arguments[i], system)) {
            Request help;
            help.mode = Mode::Help;
            return help;
        }
        ours = ours || FindOption(arguments[i]) != nullptr;
        if (ClassifyQtOption(arguments[i]).takesValue) ++i;
    }
    if (!ours) return WindowRequest(arguments);

    Request request;
    request.mode = Mode::Answer;
    bool weightGiven = false;
    bool thicknessGiven = false;
    bool modelGiven = false;
    std::string dimensionGiven;  // the first option a batch takes from its lines instead
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument(arguments[i]);
        const OptionName* option = FindOption(argument);
        if (option == nullptr) {
            if (!IsOperand(argument))
                return Failed("unknown option " + Quoted(argument) + " (see halvrin --help)");
            operands.emplace_back(argument);
            continue;
        }
        const std::string name(option->name);
        const std::size_t equals = argument.find('=');
        if (!option->takesValue) {
            if (equals != std::string_view::npos) return Failed(name + " takes no value");
            switch (option->key) {
                case Key::Version:
                    request.mode = Mode::Version;
                    return request;
                case Key::Json:
                    request.json = true;
                    break;
                case Key::Batch:
                    request.mode = Mode::Batch;
                    break;
                default:
                    break;
            }
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && !std::string_view(arguments[i + 1]).starts_with("--")) {
            value = arguments[++i];
        } else {
            return Failed(name + ": missing value");
        }
        if (option->key == Key::Model) {
            const std::optional<trace::HeatingModel> model = ModelNamed(value);
            if (!model) return Failed(name + ": " + Quoted(value) + " is not ipc2152 or ipc2221");
            request.limitModel = *model;
            modelGiven = true;
            continue;
        }
        const Quantity quantity = QuantityOf(option->key);
        const Reading reading = Read(quantity, value);
        if (!reading.ok()) return Failed(name + ": " + Quoted(value) + " " + reading.problem);
        if (option->key == Key::MaxRise) {
            request.maxRiseC = reading.value;
            continue;
        }
        Apply(quantity, reading.value, request.question);
        weightGiven = weightGiven || option->key == Key::Weight;
        thicknessGiven = thicknessGiven || option->key == Key::Thickness;
        if (IsDimension(option->key) && dimensionGiven.empty()) dimensionGiven = name;
    }
    operands.insert(operands.end(), words.begin(), words.end());
    if (weightGiven && thicknessGiven)
        return Failed("--weight and --thickness both give the copper's thickness; give one of them");
    if (modelGiven && !request.maxRiseC)
        return Failed("--model names the model --max-rise checks by; give --max-rise too");
    if (request.maxRiseC && request.question.riseC)
        return Failed(
            "--max-rise checks the rise a current causes; with --rise the answer is a width or a "
            "current, not a rise");
    if (request.mode == Mode::Answer && request.maxRiseC && !request.question.currentA)
        return Failed("--max-rise checks the rise a current causes; give --current too");
    if (request.mode == Mode::Batch && !dimensionGiven.empty())
        return Failed("--batch reads the dimensions from its input lines, not from " + dimensionGiven);
    if (request.mode != Mode::Batch && !operands.empty())
        return Failed("unexpected argument " + Quoted(operands.front()) + " (see halvrin --help)");
    request.inputs = std::move(operands);
    return request;
}

std::string VersionText() {
    return "halvrin " HALVRIN_VERSION
           "\n"
           "Copyright (c) 2026 The Halvrin developers\n"
           "License: MIT <https://opensource.org/licenses/MIT>\n";
}

std::string HelpText(System system) {
    std::string help = R"(Usage: halvrin [OPTION]...
       halvrin --batch [--json] [--current I] [--temperature T] [FILE]...
@QT_USAGE@The DC resistance of a copper trace on a printed circuit board.

@WITHOUT_OPTIONS@

Options:
  --weight W        copper weight, one of the window's: @WEIGHTS@ oz
                    (@THICKNESSES@ um)@PAD@[1]
  --thickness T     any copper thickness instead, in mm unless a unit is
                    given: 18um, 0.07mm, 1.4mil (e.g. half ounce or plated)
  --width W         trace width, in mil unless a unit is given    [20]
  --length L        trace length, in mm unless a unit is given    [50]
  --temperature T   copper temperature in degrees C               [20]
  --current I       current in A (or mA), adds the voltage drop and power
                    and the rise it causes by two models (see Heating)
  --rise D          allowed rise in degrees C: with --current the width it
                    needs, without it the current the trace carries
  --max-rise D      an answer whose rise exceeds D is reported (status 1)
  --model M         the model --max-rise checks by: ipc2152 (default) or
                    ipc2221
  --json            one JSON object instead of text
  --batch           one answer per line of each FILE (none or "-": standard
                    input)
  @HELP_OPTIONS@show this help and exit
  --version         show the version and exit
An option's value may also follow an "=": --width=40. A "--" ends the options.

Units: width mil, mm, um, in; length mm, cm, m, um, mil, in; thickness mm, um,
mil, in; current A, mA; temperature C. Numbers take a "." as decimal point.
As in the window, a mil counts 0.025 mm here (40 mil is exactly 1.00 mm), and
an inch 1000 such mil (25 mm).

The first line is the window's: "Resistance 48.57m Ohm" at the start values,
with the decimal separator of @SEPARATOR_FROM@. With a
temperature the resistance is R20 x (1 + 0.00393 x (T - 20)); with a current I
two lines follow: "Voltage drop" (I x R) and "Power" (I^2 x R). A value below
1e-18, which the texts would show as 0, is refused as out of range.

Heating: with a current four lines follow, the rise it causes by IPC-2152 (as
Brooks and Adam fitted its charts) and by IPC-2221, each for an outer and an
inner layer, with the resistance, drop and power at the temperature reached:
--temperature is the ambient, the rise comes on top. With --rise as well the
lines give the width each needs, in mm and in this program's mil (0.025 mm);
with --rise alone, the current the trace carries. Both models are fitted in
mils of 0.0254 mm, to which the inputs are converted exactly. IPC-2221 states
its range as 0.5 to 3 oz, up to 35 A outer and 17.5 A inner, 100 C and 400
mil; the fit has rows for 0.5 to 3 oz, and here the same bounds of 35 A, 100 C
and 400 mil hold for it. Beyond them an answer is still given, marked as
outside the model's range with the bounds it passes. An inner trace takes the
IPC-2152 row of the nearest of 0.5, 1, 2 and 3 oz (from 0.75, 1.5 and 2.5 oz
the heavier one). A current above 10 kA or a rise above 1000 C is refused.

--json keys: weight_oz (when the thickness is a weight), thickness_mm,
width_mil, width_mm, length_mm, temperature_c, resistance_ohm, resistance_text,
and with a current current_a, voltage_drop_v, power_w. Numbers always use "."
and read back to the values computed (single precision for the dimensions and
the resistance, as in the window).
With a current or a rise, for each model and layer (the key ends in
_ipc2152_outer, _ipc2152_inner, _ipc2221_outer or _ipc2221_inner): rise_c, or
current_a, or width_mm and width_mil; with a rise or a current found also
heated_temperature_c, heated_resistance_ohm, heated_voltage_drop_v,
heated_power_w; in_range, and outside_range (the bounds passed) when false.
--rise itself is rise_c.

--batch reads lines "weight,width,length[,current[,temperature]]" with the same
units; the weight field also takes a thickness with a unit (18um). A line with
";" between its fields, as spreadsheets save them where the decimal separator
is a comma, takes "," as its decimal mark instead: 1;20,5;50. The input is
UTF-8, or UTF-16 with a byte-order mark. Blank lines, lines starting with "#"
and a first line that names the columns (weight,width,length,...) are skipped.
An empty current or temperature field, or one left out, takes the value of
--current and --temperature. Each answer is one line: the input line's number,
then the texts, separated by tabs (with --json one object per line, with a
"line" key); with several files the file's name comes first (a "file" key). A
bad line is reported on standard error as "line N: ..." ("line N of FILE: ..."
with several files) and gets no answer; the other lines are still answered. At
a terminal each answer is written as soon as its line is read.
Lines with a current get the heating's figures as further fields, and --rise
holds for every line. With --max-rise D, a line whose rise by --model exceeds D
on either layer is answered and reported on standard error as well.

@EXAMPLES@

Exit status:
  0  every answer given
  1  a batch had a bad line, or the window could not be opened
     (or an answer's rise exceeded --max-rise)
  2  a bad option or value (one line on standard error)
  3  reading the input or writing the answers failed (one line on standard
     error: "halvrin: write error: @DISK_FULL@")
)";
    const bool windows = system == System::Windows;
    std::string examples = windows ? R"(Examples:
  .\halvrin --width 40 --length 50 --weight 2
  .\halvrin --thickness 18um --width 0.3mm --length 2in
  .\halvrin --width 20 --current 3 --temperature 70 --json
  .\halvrin --current 3 --rise 10
  "1,20,50", "2,40,100,3,70" | .\halvrin --batch
  .\halvrin --batch boards.csv more.csv > answers.txt
  .\halvrin --batch --max-rise 20 boards.csv
  .\halvrin --batch *.csv
PowerShell runs a program in the current folder only with ".\" before its name
(cmd either way); elsewhere give halvrin's whole path.)"
                                   : R"(Examples:
  halvrin --width 40 --length 50 --weight 2
  halvrin --thickness 18um --width 0.3mm --length 2in
  halvrin --width 20 --current 3 --temperature 70
  halvrin --width 20 --current 3 --rise 10
  halvrin --width 20 --json
  printf '1,20,50\n2,40,100,3,70\n' | halvrin --batch
  halvrin --batch --max-rise 20 boards.csv
  halvrin --batch boards.csv more.csv > answers.txt)";
    const std::pair<std::string_view, std::string> systemFills[] = {
        {"@QT_USAGE@", windows ? "" : "       halvrin [QT-OPTION]...\n"},
        {"@WITHOUT_OPTIONS@",
         windows ? "Without options halvrin opens its window (halvrin.exe beside it). With any\n"
                   "option below it answers on the console or standard output instead."
                 : "Without options of its own halvrin opens its window; Qt's options (-platform,\n"
                   "-style, -geometry, -display, ...) go to the window. With any option below it\n"
                   "answers on standard output instead, and needs no display."},
        {"@HELP_OPTIONS@", windows ? "-h, --help, /?    " : "-h, --help        "},
        {"@SEPARATOR_FROM@", windows ? "your regional settings (Region in\nSettings, as the window)"
                                     : "the locale (LC_ALL, LC_NUMERIC, LANG)"},
        {"@EXAMPLES@", examples},
        {"@DISK_FULL@", windows ? "There is not enough space on the\n     disk" : "No space left on device"},
    };
    for (const auto& [mark, text] : systemFills)
        help.replace(help.find(mark), mark.size(), text);
    std::string weights;
    std::string thicknesses;
    const std::span<const CopperWeight> all = CopperWeights();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char* between = i == 0 ? "" : (i + 1 == all.size() ? " or " : ", ");
        weights.append(between).append(std::to_string(all[i].ounces));
        thicknesses.append(i == 0 ? "" : ", ")
            .append(std::to_string(std::lround(static_cast<double>(all[i].thicknessMm) * 1000.0)));
    }
    // The default in the column where the other options show theirs.
    const std::size_t widthDefault = help.find("[20]");
    const std::size_t defaultsColumn = widthDefault - help.rfind('\n', widthDefault) - 1;
    const std::size_t used = std::string_view("                    ( um)").size() + thicknesses.size();
    const std::pair<std::string_view, std::string> fills[] = {
        {"@WEIGHTS@", weights},
        {"@THICKNESSES@", thicknesses},
        {"@PAD@", std::string(used < defaultsColumn ? defaultsColumn - used : 1, ' ')},
    };
    for (const auto& [mark, text] : fills)
        help.replace(help.find(mark), mark.size(), text);
    return help;
}

}  // namespace cli
