#pragma once

#include <string>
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
};

struct Diagnosis {
    std::string line;         // "halvrin: cannot open a window: ...", no newline
    bool causeKnown = false;  // false: Qt's own messages are the only explanation and must be shown
};

// `messages` are Qt's messages up to the fatal one, `fatal` is the fatal message's text.
Diagnosis DiagnoseStartFailure(const std::vector<QtMessage>& messages, const std::string& fatal,
                               const DisplayEnvironment& environment);

// The Debian package that ships Qt's platform plugin `name`, or "" for a name Debian's Qt does not have.
std::string PackageForPlatform(const std::string& name);

}  // namespace startup
