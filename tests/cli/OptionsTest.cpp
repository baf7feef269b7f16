// Which mode a command line asks for, the question it puts, and the one line that names a bad argument.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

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
}

struct Refused {
    std::initializer_list<const char*> arguments;
    const char* error;
};

TEST(Options, EachBadArgumentIsNamedInOneLine) {
    const Refused kRefused[] = {
        {{"--widht", "40"}, "unknown option \"--widht\" (see halvrin --help)"},
        {{"-foo"}, "unknown option \"-foo\" (see halvrin --help)"},
        {{"--width", "20", "-platform", "xcb"}, "unknown option \"-platform\" (see halvrin --help)"},
        {{"--width", "20", "30"}, "unexpected argument \"30\" (see halvrin --help)"},
        {{"--width"}, "--width: missing value"},
        {{"--width", "--json"}, "--width: missing value"},
        {{"--width", "-3"}, "--width: \"-3\" is not a finite positive number"},
        {{"--length", "0"}, "--length: \"0\" is not a finite positive number"},
        {{"--width=nan"}, "--width: \"nan\" is not a finite positive number"},
        {{"--length", "1e999"}, "--length: \"1e999\" is out of range"},
        {{"--width", "20furlong"},
         "--width: \"20furlong\" has an unknown unit \"furlong\" (mil, mm, um, in)"},
        {{"--weight", "4"}, "--weight: \"4\" is not one of the copper weights (1, 2, 3, 6, 9 oz)"},
        {{"--thickness", "-1um"}, "--thickness: \"-1um\" is not a finite positive number"},
        {{"--current", "0"}, "--current: \"0\" is not a finite positive number"},
        {{"--temperature", "-273.15"}, "--temperature: \"-273.15\" is at or below absolute zero (-273.15 C)"},
        {{"--temperature", "-250"},
         "--temperature: \"-250\" is at or below -234.45 C, where the copper's resistance reaches zero"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--weight", "2", "--thickness", "70um"},
         "--weight and --thickness both give the copper's thickness; give one of them"},
        {{"--batch", "--width", "20"}, "--batch reads the dimensions from its input lines, not from --width"},
    };
    for (const Refused& refused : kRefused) {
        const cli::Request request = Parse(refused.arguments);
        EXPECT_EQ(request.mode, Mode::Error) << Show(refused.arguments);
        EXPECT_EQ(request.error, refused.error) << Show(refused.arguments);
    }
}

TEST(Options, HelpAndVersionFollowTheConventions) {
    const std::string help = cli::HelpText();
    for (const char* option : {"--width", "--length", "--weight", "--thickness", "--current", "--temperature",
                               "--json", "--batch", "--help", "--version", "0.025 mm", "Examples:"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(cli::VersionText().rfind("halvrin " HALVRIN_TEST_VERSION "\n", 0), 0U);
}

}  // namespace
