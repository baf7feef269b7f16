#pragma once

#include <string>
#include <string_view>
#include <vector>

// What Qt said while it tried to start its platform plugin, and the environment that decides where a window
// can go; from them, one line that names why no window could be opened.
namespace startup {

struct QtMessage {
    std::string category;
    std::string text;
};

struct DisplayEnvironment {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string runtimeDir;      // XDG_RUNTIME_DIR
    std::string xauthority;      // XAUTHORITY
};

struct Diagnosis {
    std::string line;              // "halvrin: cannot open a window: ...", no newline
    bool causeKnown = false;       // false: Qt's own messages are the only explanation and must be shown
    bool outputExplained = false;  // true: `line` says what the libraries wrote to stderr themselves
};

// `messages` are Qt's messages up to the fatal one, `fatal` is the fatal message's text, `output` what
// the libraries below Qt wrote straight to stderr meanwhile (libxcb writes the X server's reason for
// refusing a connection there).
Diagnosis DiagnoseStartFailure(const std::vector<QtMessage>& messages, const std::string& fatal,
                               const DisplayEnvironment& environment, std::string_view output = {});

// What is shown before the diagnosis's line. Everything the line does not account for: the libraries'
// output unless the line says it, Qt's messages when the cause is unknown. All of it when the user asked Qt
// for detail about starting its platform plugin.
struct Shown {
    bool output;    // what the libraries wrote to stderr themselves
    bool messages;  // Qt's messages before the fatal one
    bool fatal;     // the fatal message
};
Shown WhatToShow(const Diagnosis& diagnosis, bool detailAsked);

// The Debian package that ships Qt's platform plugin `name`, or "" for a name Debian's Qt does not have.
std::string PackageForPlatform(const std::string& name);

}  // namespace startup
