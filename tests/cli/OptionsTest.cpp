// Which mode a command line asks for, the question it puts, and the one line that names a bad argument.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Answer.h"
#include "Expected.h"
#include "Options.h"

namespace {

using cli::Mode;

cli::Request Parse(std::initializer_list<const char*> arguments) {
    const std::vector<const char*> list(arguments);
    return cli::ParseArguments(list);
}

std::string Show(std::initializer_list<const char*> arguments) {
    std::string shown;
    for (const char* argument : arguments)
        shown.append(" ").append(argument);
    return shown;
}

TEST(Options, WithoutOptionsOfOursTheWindowGetsEverything) {
    // Qt's options in both spellings, with their values (even ones that look like options), and plain words.
    for (const auto arguments :
         {std::initializer_list<const char*>{},
          {"-platform", "offscreen"},
          {"--platform", "wayland", "-style", "fusion"},
          {"-style=fusion", "-reverse", "-geometry", "300x200+0+0"},
          {"-display", ":1", "-name", "x", "-title", "t", "-stylesheet", "a.qss"},
          {"-qwindowtitle", "--width", "-session", "s"},
          {"-platformtheme", "gtk3", "-qmljsdebugger=port:1234", "-nograb", "file.txt"}}) {
        const cli::Request request = Parse(arguments);
        EXPECT_EQ(request.mode, Mode::Window) << Show(arguments) << ": " << request.error;
    }
}

TEST(Options, ReadsTheQuestion) {
    const cli::Request start = Parse({"--json"});
    EXPECT_EQ(start.mode, Mode::Answer);
    EXPECT_TRUE(start.json);
    EXPECT_EQ(start.question.weightOz, 1);
    EXPECT_EQ(start.question.thicknessMm, 0.035F);
    EXPECT_EQ(start.question.widthMil, 20.0F);
    EXPECT_EQ(start.question.lengthMm, 50.0F);
    EXPECT_FALSE(start.question.temperatureC);
    EXPECT_FALSE(start.question.currentA);

    const cli::Request full =
        Parse({"--width", "40", "--length=2in", "--weight", "2oz", "--current", "3", "--temperature=-40"});
    EXPECT_EQ(full.mode, Mode::Answer) << full.error;
    EXPECT_FALSE(full.json);
    EXPECT_EQ(full.question.widthMil, 40.0F);
    EXPECT_EQ(full.question.lengthMm, 50.0F);
    EXPECT_EQ(full.question.weightOz, 2);
    EXPECT_EQ(full.question.thicknessMm, 0.07F);
    EXPECT_EQ(full.question.currentA, 3.0);
    EXPECT_EQ(full.question.temperatureC, -40.0);

    const cli::Request plated = Parse({"--thickness", "18um", "--width", "0.3mm"});
    EXPECT_FALSE(plated.question.weightOz);
    EXPECT_EQ(plated.question.thicknessMm, 0.018F);
    EXPECT_EQ(plated.question.widthMil, 12.0F);

    EXPECT_EQ(Parse({"--width", "30", "--width", "40"}).question.widthMil, 40.0F);  // the last one counts
}

TEST(Options, ModesOfTheirOwn) {
    EXPECT_EQ(Parse({"--help"}).mode, Mode::Help);
    EXPECT_EQ(Parse({"-h"}).mode, Mode::Help);
    EXPECT_EQ(Parse({"--width", "40", "--help"}).mode, Mode::Help);
    EXPECT_EQ(Parse({"--version"}).mode, Mode::Version);
    const cli::Request batch = Parse({"--batch", "--json", "--temperature", "70", "--current", "2"});
    EXPECT_EQ(batch.mode, Mode::Batch) << batch.error;
    EXPECT_TRUE(batch.json);
    EXPECT_EQ(batch.question.temperatureC, 70.0);
    EXPECT_EQ(batch.question.currentA, 2.0);
    EXPECT_TRUE(batch.inputs.empty());
}

// "--help" anywhere before a "--" shows the help, whatever stands beside it, unless it is a value of Qt's.
TEST(Options, HelpWinsWhereverItStands) {
    for (const auto arguments : {std::initializer_list<const char*>{"-platform", "xcb", "--help"},
                                 {"--help", "--bogus"},
                                 {"--bogus", "-h"},
                                 {"--width", "x", "--help"},
                                 {"--batch", "a.csv", "--help"}}) {
        EXPECT_EQ(Parse(arguments).mode, Mode::Help) << Show(arguments);
    }
    EXPECT_EQ(Parse({"-title", "--help"}).mode, Mode::Window);
    EXPECT_EQ(Parse({"--width", "20", "--", "--help"}).error,
              "unexpected argument \"--help\" (see halvrin --help)");
}

// After "--" every argument is a word: a batch's file, nothing the window or Qt reads as an option.
TEST(Options, TwoDashesEndTheOptions) {
    const cli::Request batch = Parse({"a.csv", "--batch", "-", "--", "--json", "-"});
    EXPECT_EQ(batch.mode, Mode::Batch) << batch.error;
    EXPECT_FALSE(batch.json);
    EXPECT_EQ(batch.inputs, (std::vector<std::string>{"a.csv", "-", "--json", "-"}));

    const cli::Request window = Parse({"-platform", "offscreen", "--", "-style", "x", "--width"});
    EXPECT_EQ(window.mode, Mode::Window) << window.error;
    EXPECT_EQ(window.windowArguments, 2U);
    EXPECT_EQ(Parse({"-reverse"}).windowArguments, 1U);
    EXPECT_EQ(Parse({"--"}).mode, Mode::Window);
}

// The heating's options: an allowed rise is a condition like the temperature, so a batch takes it for every
// line; --max-rise and --model go to the request, not to the question.
TEST(Options, TheHeatingsOptionsAreReadAsConditions) {
    const cli::Request width = Parse({"--current", "3", "--rise=10C"});
    ASSERT_EQ(width.mode, Mode::Answer) << width.error;
    EXPECT_EQ(width.question.riseC, 10.0);
    EXPECT_EQ(width.question.currentA, 3.0);
    EXPECT_FALSE(width.maxRiseC);

    const cli::Request batch = Parse({"--batch", "--rise", "20", "--max-rise", "30", "--model", "ipc2221"});
    EXPECT_EQ(batch.mode, Mode::Error) << "--max-rise and --rise together";
    const cli::Request checked = Parse({"--batch", "--max-rise", "30", "--model", "ipc2221", "a.csv"});
    ASSERT_EQ(checked.mode, Mode::Batch) << checked.error;
    EXPECT_EQ(checked.maxRiseC, 30.0);
    EXPECT_EQ(checked.limitModel, trace::HeatingModel::Ipc2221);
    EXPECT_EQ(Parse({"--batch", "--max-rise", "30"}).limitModel, trace::HeatingModel::Ipc2152);
    EXPECT_EQ(Parse({"--batch", "--rise", "20"}).mode, Mode::Batch);
}

// Every refusal of the shared table: named by the reading of the arguments, or, for arguments that read
// well, by the calculation.
TEST(Options, EachBadArgumentIsNamedInOneLine) {
    for (const expected::table::Refusal& row : expected::table::kRefusals) {
        const cli::Request request = cli::ParseArguments(row.args);
        if (request.mode == Mode::Answer) {
            EXPECT_EQ(cli::Calculate(request.question).problem, row.error) << row.name;
        } else {
            EXPECT_EQ(request.mode, Mode::Error) << row.name;
            EXPECT_EQ(request.error, row.error) << row.name;
        }
    }
}

TEST(Options, HelpAndVersionFollowTheConventions) {
    const std::string help = cli::HelpText();
    for (const char* option : {"--width", "--length", "--weight", "--thickness", "--current", "--temperature",
                               "--json", "--batch", "--help", "--version", "0.025 mm", "Examples:", "--rise",
                               "--max-rise", "--model", "IPC-2152", "IPC-2221", "0.0254 mm", "ambient"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // Windows' help speaks of the models as much: only the conventions differ.
    const std::string windows = cli::HelpText(cli::System::Windows);
    for (const char* words :
         {"--rise", "--max-rise", "--model", "Heating:", ".\\halvrin --current 3 --rise 10"})
        EXPECT_NE(windows.find(words), std::string::npos) << words;
    // The version itself is compared with the package's by the program test.
    const std::string version = cli::VersionText();
    EXPECT_TRUE(version.starts_with("halvrin ") && version.find("\nCopyright (c) ") != std::string::npos &&
                version.find("\nLicense: MIT") != std::string::npos)
        << version;
    // The weights and thicknesses the help lists are the window's.
    EXPECT_NE(help.find("one of the window's: 1, 2, 3, 6 or 9 oz\n"
                        "                    (35, 70, 105, 200, 300 um)                    [1]\n"),
              std::string::npos)
        << help;
}

// Windows' own programs answer "/?"; its help speaks of what a Windows user has (regional settings,
// PowerShell and cmd, Windows' words), Linux's of what a Linux user has. What an answer is stays the same.
TEST(Options, EachSystemAsksForHelpAndIsHelpedInItsOwnWay) {
    const auto parse = [](std::initializer_list<const char*> arguments, cli::System system) {
        const std::vector<const char*> list(arguments);
        return cli::ParseArguments(list, system);
    };
    for (const auto arguments : {std::initializer_list<const char*>{"/?"},
                                 {"-?"},
                                 {"/help"},
                                 {"/HELP"},
                                 {"--width", "20", "/?"},
                                 {"--help"},
                                 {"-h"}}) {
        EXPECT_EQ(parse(arguments, cli::System::Windows).mode, Mode::Help) << Show(arguments);
    }
    // On Linux "/?" is a path like any other, which the window leaves alone, and "-?" no option of ours.
    EXPECT_EQ(parse({"/?"}, cli::System::Posix).mode, Mode::Window);
    EXPECT_EQ(parse({"-?"}, cli::System::Posix).error, "unknown option \"-?\" (see halvrin --help)");
    EXPECT_EQ(parse({"/help"}, cli::System::Posix).mode, Mode::Window);

    const std::string windows = cli::HelpText(cli::System::Windows);
    const std::string posix = cli::HelpText(cli::System::Posix);
    for (const char* said :
         {"regional settings", "-h, --help, /?", ".\\halvrin --width 40 --length 50", "| .\\halvrin --batch",
          "There is not enough space on the\n     disk", "1;20,5;50"}) {
        EXPECT_NE(windows.find(said), std::string::npos) << said;
    }
    for (const char* unsaid : {"QT-OPTION", "Qt", "LC_ALL", "LANG", "printf", "No space left", "display"}) {
        EXPECT_EQ(windows.find(unsaid), std::string::npos) << unsaid;
    }
    for (const char* said :
         {"[QT-OPTION]", "LC_ALL, LC_NUMERIC, LANG", "printf '1,20,50", "No space left", "1;20,5;50"}) {
        EXPECT_NE(posix.find(said), std::string::npos) << said;
    }
    for (const std::string& help : {windows, posix}) {
        std::size_t start = 0;
        for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 80U) << help.substr(start, end - start);
    }
}

}  // namespace
