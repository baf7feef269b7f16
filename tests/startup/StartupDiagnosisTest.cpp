// The one line the program prints when Qt cannot open a window, from what this Qt (6.4) says on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupDiagnosis.h"

namespace {

using startup::DiagnoseStartFailure;
using startup::QtMessage;

// Both table tests hand this text to DiagnoseStartFailure. Its closing list is also expected
// output: the "nosuch" row wants "(available: minimal, offscreen, xcb)", without the final full
// stop, so a change to the list here has to be made in that row too.
const std::string kFatal =
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.";

// Stands for a plugin that is absent. Rows built on it expect a line about installation, a package
// or the available plugins, whatever the display variables hold.
QtMessage NotFound(const std::string& name) {
    return {"qt.qpa.plugin", "Could not find the Qt platform plugin \"" + name + "\" in \"\""};
}
// Stands for a plugin that was found but did not start. The message gives no reason, so for xcb
// and wayland the expected cause has to come from the environment or from captured output.
QtMessage NotLoaded(const std::string& name) {
    return {"qt.qpa.plugin",
            "Could not load the Qt platform plugin \"" + name + "\" in \"\" even though it was found."};
}

struct Case {
    const char* what;
    std::vector<QtMessage> messages;
    // Filled by position: DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR, XAUTHORITY. An empty string
    // counts as not set, which is why such rows expect "is not set" in the line.
    startup::DisplayEnvironment environment;
    std::string line;
    // False in the eglfs row, where the line can name the plugin that failed but not why.
    bool causeKnown;
};

// The Wayland rows pin how the socket path is formed: "wayland-9" is joined to /run/user/1000,
// "/tmp/w/wayland-1" already is a path and stays as it is, and an unset name becomes wayland-0.
// Without a runtime folder there is no path to give, so the line names XDG_RUNTIME_DIR instead.
TEST(StartupDiagnosisTest, NamesTheCause) {
    // Expected where an X display is missing or unreachable, not where just Wayland failed or a
    // plugin is absent. When both platforms of a fallback list fail, it stands once, after the
    // last cause.
    const std::string headless = "; on a machine without a screen run it under xvfb-run";
    const std::string prefix = "halvrin: cannot open a window: ";
    const std::vector<Case> cases{
        {"nothing to connect to",
         {{"qt.qpa.xcb", "could not connect to display "}, NotLoaded("xcb")},
         {"", "", "/run/user/1000", ""},
         prefix + "no X display or Wayland compositor (neither DISPLAY nor WAYLAND_DISPLAY is set)" +
             headless,
         true},
        {"X server gone",
         {NotLoaded("xcb")},
         {":97531", "", "/run/user/1000", ""},
         prefix + "no X display reachable at DISPLAY=:97531" + headless,
         true},
        {"X asked for on a Wayland session",
         {NotLoaded("xcb")},
         {"", "wayland-0", "/run/user/1000", ""},
         prefix + "no X display (DISPLAY is not set)" + headless,
         true},
        {"no compositor on the socket",
         {{"", "Failed to create wl_display (No such file or directory)"}, NotLoaded("wayland")},
         {"", "wayland-9", "/run/user/1000", ""},
         prefix + "no Wayland compositor at /run/user/1000/wayland-9",
         true},
        {"compositor socket by path",
         {NotLoaded("wayland")},
         {"", "/tmp/w/wayland-1", "/run/user/1000", ""},
         prefix + "no Wayland compositor at /tmp/w/wayland-1",
         true},
        {"Wayland without WAYLAND_DISPLAY",
         {NotLoaded("wayland")},
         {"", "", "/run/user/1000", ""},
         prefix + "no Wayland compositor at /run/user/1000/wayland-0 (WAYLAND_DISPLAY is not set)",
         true},
        {"Wayland without a runtime folder",
         {NotLoaded("wayland")},
         {"", "wayland-0", "", ""},
         prefix + "no Wayland compositor (XDG_RUNTIME_DIR is not set)",
         true},
        {"both of a fallback list fail",
         {NotLoaded("wayland"), NotLoaded("xcb")},
         {"", "", "/r", ""},
         prefix +
             "no Wayland compositor at /r/wayland-0 (WAYLAND_DISPLAY is not set); no X display (DISPLAY is "
             "not set)" +
             headless,
         true},
        {"Wayland plugin not installed",
         {NotFound("wayland")},
         {"", "wayland-0", "/r", ""},
         prefix + "Qt's platform plugin \"wayland\" is not installed (Debian package qt6-wayland)",
         true},
        {"Wayland EGL plugin not installed",
         {NotFound("wayland-egl")},
         {"", "wayland-0", "/r", ""},
         prefix + "Qt's platform plugin \"wayland-egl\" is not installed (Debian package qt6-wayland)",
         true},
        {"VNC plugin not installed",
         {NotFound("vnc")},
         {":0", "", "/r", ""},
         prefix + "Qt's platform plugin \"vnc\" is not installed (Debian package qt6-qpa-plugins)",
         true},
        {"a name Qt does not know",
         {NotFound("nosuch")},
         {":0", "", "/r", ""},
         prefix + "Qt has no platform plugin \"nosuch\" (available: minimal, offscreen, xcb)",
         true},
        {"a plugin failing for its own reasons",
         {NotLoaded("eglfs")},
         {":0", "", "/r", ""},
         prefix + "Qt's platform plugin \"eglfs\" could not start",
         false},
    };
    for (const Case& c : cases) {
        // No captured output is passed here, so these rows rest on Qt's messages, the fatal text
        // and the environment alone.
        const startup::Diagnosis diagnosis = DiagnoseStartFailure(c.messages, kFatal, c.environment);
        // Compares the whole line, so any change of wording or punctuation shows up. A failed
        // EXPECT lets the loop go on, and the row's name tells which case it was.
        EXPECT_EQ(diagnosis.line, c.line) << c.what;
        EXPECT_EQ(diagnosis.causeKnown, c.causeKnown) << c.what;
    }
}

// An X server that answers but refuses the program: Qt 6.4 says only "could not connect to display", and
// the server's reason is what libxcb wrote to stderr (exactly as below, newlines included). The display is
// there, so the line names the refusal, not a missing display, and needs no xvfb-run advice.
TEST(StartupDiagnosisTest, NamesAnXServerThatRefusesAccess) {
    struct Refusal {
        const char* what;
        // Raw stderr text with its line ends. The expected line quotes it without them, since a
        // newline inside the quotes would break the one-line message.
        std::string output;
        // Goes in as the fourth environment value. Empty makes the line name ~/.Xauthority and say
        // that the variable is not set.
        std::string xauthority;
        std::vector<QtMessage> messages;
        std::string line;
        // True where the line quotes the server's words; false in the last row, whose remark the
        // line leaves out and which therefore still has to be shown.
        bool outputExplained;
    };
    // Shared by refused and unreachable rows alike: with equal messages, the captured output alone
    // decides between "refused" and "no X display reachable".
    const std::vector<QtMessage> xFailed{{"qt.qpa.xcb", "could not connect to display :5"}, NotLoaded("xcb")};
    const std::string prefix = "halvrin: cannot open a window: the X server at DISPLAY=:5 ";
    // An authorisation text brings the XAUTHORITY file into the line, while "Maximum number of
    // clients reached" gives a plain "refused the connection", because no key would help there.
    // The last two rows spell out their whole line, as the shared prefix does not fit them.
    const std::vector<Refusal> cases{
        {"no key for the display", "Authorization required, but no authorization protocol specified\n\n",
         "/nonexistent", xFailed,
         prefix + "refused access: not authorised by XAUTHORITY=/nonexistent (the server says "
                  "\"Authorization required, but no authorization protocol specified\")",
         true},
        {"a wrong key, XAUTHORITY not set", "Invalid MIT-MAGIC-COOKIE-1 key\n", "", xFailed,
         prefix + "refused access: not authorised by ~/.Xauthority (XAUTHORITY is not set) (the server says "
                  "\"Invalid MIT-MAGIC-COOKIE-1 key\")",
         true},
        {"a refusal for another reason", "Maximum number of clients reached\n", "/a", xFailed,
         prefix + "refused the connection (the server says \"Maximum number of clients reached\")", true},
        {"Wayland tried first, then X refused",
         "Invalid MIT-MAGIC-COOKIE-1 key\n",
         "/a",
         {NotLoaded("wayland"), NotLoaded("xcb")},
         "halvrin: cannot open a window: no Wayland compositor at /r/wayland-0 (WAYLAND_DISPLAY is not set); "
         "the X server at DISPLAY=:5 refused access: not authorised by XAUTHORITY=/a (the server says "
         "\"Invalid MIT-MAGIC-COOKIE-1 key\")",
         true},
        {"other output is no refusal", "some library's own remark\n", "/a", xFailed,
         "halvrin: cannot open a window: no X display reachable at DISPLAY=:5; on a machine without a screen "
         "run it under xvfb-run",
         false},
    };
    for (const Refusal& c : cases) {
        const startup::Diagnosis diagnosis =
            DiagnoseStartFailure(c.messages, kFatal, {":5", "", "/r", c.xauthority}, c.output);
        EXPECT_EQ(diagnosis.line, c.line) << c.what;
        // Holds for the last row as well: an unreachable display is a known cause even though the
        // output stays unexplained.
        EXPECT_TRUE(diagnosis.causeKnown) << c.what;
        EXPECT_EQ(diagnosis.outputExplained, c.outputExplained) << c.what;
    }
}

// A plugin that ends the start itself leaves no plugin message; its own fatal text is then the cause.
TEST(StartupDiagnosisTest, FallsBackToTheFatalMessage) {
    // With no messages to go by, the first line of the fatal text is used and "more" after the
    // newline is dropped. The DISPLAY value of :0 must not turn this into an X failure.
    const startup::Diagnosis diagnosis =
        DiagnoseStartFailure({}, "Could not find DRM device!\nmore", {":0", "", "", ""});
    EXPECT_EQ(diagnosis.line,
              "halvrin: cannot open a window: Qt could not start its platform plugin: Could not find "
              "DRM device!");
    // Quoting Qt's text is not the same as knowing the cause, so the flag stays false and
    // WhatToShow would add the messages.
    EXPECT_FALSE(diagnosis.causeKnown);
}

// Before the line: whatever it does not account for, and everything when the user asked Qt for detail.
TEST(StartupDiagnosisTest, ShowsWhatTheLineDoesNotSay) {
    // The first three flags go in, the last three are what should be shown.
    struct Showing {
        const char* what;
        bool causeKnown;
        bool outputExplained;
        bool detailAsked;
        bool output;
        bool messages;
        bool fatal;
    };
    // The rows follow three rules: output is shown when unexplained or when detail is asked,
    // messages when the cause is unknown or detail is asked, and the fatal text when detail is
    // asked. An unknown cause by itself does not bring out the fatal text.
    const std::vector<Showing> cases{
        {"the line says it all", true, true, false, false, false, false},
        {"a known cause, other output", true, false, false, true, false, false},
        {"an unknown cause", false, false, false, true, true, false},
        {"detail asked", true, true, true, true, true, true},
        {"detail asked, unknown cause", false, false, true, true, true, true},
    };
    for (const Showing& c : cases) {
        const startup::Shown shown =
            startup::WhatToShow({"line", c.causeKnown, c.outputExplained}, c.detailAsked);
        EXPECT_EQ(shown.output, c.output) << c.what;
        EXPECT_EQ(shown.messages, c.messages) << c.what;
        EXPECT_EQ(shown.fatal, c.fatal) << c.what;
    }
}

// Every plugin this Debian ships: a missing one is named with its package; the wayland family in one.
TEST(StartupDiagnosisTest, KnowsTheDebianPackages) {
    // "wayland-xcomposite-glx" checks that the family is matched beyond the bare name "wayland".
    // An empty package means the name is unknown, the case in which the line lists the available
    // plugins instead.
    const std::vector<std::pair<std::string, std::string>> plugins{{"xcb", "libqt6gui6"},
                                                                   {"offscreen", "libqt6gui6"},
                                                                   {"eglfs", "libqt6opengl6"},
                                                                   {"vnc", "qt6-qpa-plugins"},
                                                                   {"wayland", "qt6-wayland"},
                                                                   {"wayland-xcomposite-glx", "qt6-wayland"},
                                                                   {"nosuch", ""}};
    for (const auto& [plugin, package] : plugins)
        EXPECT_EQ(startup::PackageForPlatform(plugin), package) << plugin;
}

}  // namespace
