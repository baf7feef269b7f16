#include "StartupDiagnosis.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace startup {

namespace {

constexpr std::string_view kPrefix = "halvrin: cannot open a window: ";
constexpr std::string_view kHeadless = "on a machine without a screen run it under xvfb-run";

// Where Debian 12 puts each of Qt's platform plugins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPluginPackages{{
    {"xcb", "libqt6gui6"},
    {"offscreen", "libqt6gui6"},
    {"minimal", "libqt6gui6"},
    {"linuxfb", "libqt6gui6"},
    {"eglfs", "libqt6opengl6"},
    {"minimalegl", "libqt6opengl6"},
    {"vkkhrdisplay", "libqt6gui6"},
    {"vnc", "qt6-qpa-plugins"},
    {"wayland", "qt6-wayland"},
    {"wayland-egl", "qt6-wayland"},
}};

// How the X.Org server words its refusals: first those of a client it cannot authorise (no key sent, a
// wrong key, a host not allowed), then the others.
constexpr std::array<std::string_view, 4> kNotAuthorised{"Authorization required", "No protocol specified",
                                                         "Invalid MIT-MAGIC-COOKIE-1 key", "not authorized"};
constexpr std::array<std::string_view, 2> kRefused{"Maximum number of clients reached",
                                                   "Protocol version mismatch"};

struct Refusal {
    std::string reason;  // the server's words
    bool notAuthorised;
};

bool Says(std::string_view line, std::string_view words) {
    return line.find(words) != std::string_view::npos;
}

// libxcb writes the reason the X server gave for refusing the connection straight to stderr, a line of its
// own; nothing is written when no server answered at all.
std::optional<Refusal> XRefusal(std::string_view output) {
    while (!output.empty()) {
        const std::size_t end = std::min(output.find('\n'), output.size());
        const std::string_view line = output.substr(0, end);
        output.remove_prefix(std::min(end + 1, output.size()));
        const auto in = [line](std::string_view words) { return Says(line, words); };
        const bool notAuthorised = std::any_of(kNotAuthorised.begin(), kNotAuthorised.end(), in);
        if (notAuthorised || std::any_of(kRefused.begin(), kRefused.end(), in)) {
            std::string_view reason = line;
            while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\r' || reason.back() == '.'))
                reason.remove_suffix(1);
            return Refusal{std::string(reason), notAuthorised};
        }
    }
    return std::nullopt;
}

std::string Refused(const Refusal& refusal, const DisplayEnvironment& environment) {
    const std::string server = "the X server at DISPLAY=" + environment.display;
    const std::string says = " (the server says \"" + refusal.reason + "\")";
    if (!refusal.notAuthorised) return server + " refused the connection" + says;
    const std::string keys = environment.xauthority.empty() ? "~/.Xauthority (XAUTHORITY is not set)"
                                                            : "XAUTHORITY=" + environment.xauthority;
    return server + " refused access: not authorised by " + keys + says;
}

bool IsWayland(const std::string& name) {
    return name.starts_with("wayland");
}

// The text after `marker` up to `end` (or to the end of the text); "" when `marker` is not there.
std::string After(const std::string& text, std::string_view marker, char end) {
    const std::size_t start = text.find(marker);
    if (start == std::string::npos) return {};
    const std::size_t from = start + marker.size();
    return text.substr(from, text.find(end, from) - from);
}

// Qt names the plugin in quotes: Could not find the Qt platform plugin "wayland" in ""
std::string QuotedPluginName(const std::string& text) {
    return After(text, "platform plugin \"", '"');
}

// The fatal message ends: Available platform plugins are: minimal, offscreen, xcb.
std::string AvailablePlugins(const std::string& fatal) {
    std::string list = After(fatal, "Available platform plugins are: ", '\n');
    while (!list.empty() && (list.back() == '.' || list.back() == ' '))
        list.pop_back();
    return list;
}

std::string WaylandSocket(const DisplayEnvironment& environment) {
    std::string name = environment.waylandDisplay.empty() ? "wayland-0" : environment.waylandDisplay;
    if (name.starts_with('/') || environment.runtimeDir.empty()) return name;
    return environment.runtimeDir + "/" + name;
}

// The plugin was there but could not connect to what it drives; "" when the cause is not one of those.
std::string WhyItCouldNotStart(const std::string& name, const DisplayEnvironment& environment,
                               bool waylandTried, const std::optional<Refusal>& xRefusal) {
    if (name == "xcb") {
        if (xRefusal) return Refused(*xRefusal, environment);
        if (!environment.display.empty()) return "no X display reachable at DISPLAY=" + environment.display;
        return environment.waylandDisplay.empty() && !waylandTried
                   ? "no X display or Wayland compositor (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                   : "no X display (DISPLAY is not set)";
    }
    if (IsWayland(name)) {
        if (environment.runtimeDir.empty()) return "no Wayland compositor (XDG_RUNTIME_DIR is not set)";
        return "no Wayland compositor at " + WaylandSocket(environment) +
               (environment.waylandDisplay.empty() ? " (WAYLAND_DISPLAY is not set)" : "");
    }
    return {};
}

std::string WhyItIsMissing(const std::string& name, const std::string& fatal) {
    const std::string package = PackageForPlatform(name);
    if (!package.empty()) {
        return "Qt's platform plugin \"" + name + "\" is not installed (Debian package " + package + ")";
    }
    const std::string available = AvailablePlugins(fatal);
    return "Qt has no platform plugin \"" + name + "\"" +
           (available.empty() ? std::string() : " (available: " + available + ")");
}

}  // namespace

std::string PackageForPlatform(const std::string& name) {
    for (const auto& [plugin, package] : kPluginPackages) {
        if (plugin == name) return std::string(package);
    }
    return IsWayland(name) ? std::string("qt6-wayland") : std::string();
}

Shown WhatToShow(const Diagnosis& diagnosis, bool detailAsked) {
    return {!diagnosis.outputExplained || !diagnosis.causeKnown || detailAsked,
            !diagnosis.causeKnown || detailAsked, detailAsked};
}

Diagnosis DiagnoseStartFailure(const std::vector<QtMessage>& messages, const std::string& fatal,
                               const DisplayEnvironment& environment, std::string_view output) {
    std::vector<std::string> missing;
    std::vector<std::string> failed;
    for (const QtMessage& message : messages) {
        if (message.category != "qt.qpa.plugin") continue;
        const std::string name = QuotedPluginName(message.text);
        if (name.empty()) continue;
        if (message.text.starts_with("Could not find")) missing.push_back(name);
        if (message.text.starts_with("Could not load")) failed.push_back(name);
    }
    const bool waylandTried = std::any_of(failed.begin(), failed.end(), IsWayland);
    // A refusal needs a server that answered, so only with a display named.
    const std::optional<Refusal> xRefusal = environment.display.empty() ? std::nullopt : XRefusal(output);

    Diagnosis diagnosis{std::string(kPrefix), true};
    std::string causes;
    const auto add = [&causes](const std::string& cause) { causes += (causes.empty() ? "" : "; ") + cause; };
    for (const std::string& name : missing)
        add(WhyItIsMissing(name, fatal));
    bool noXServer = false;
    for (const std::string& name : failed) {
        std::string cause = WhyItCouldNotStart(name, environment, waylandTried, xRefusal);
        if (cause.empty()) {
            diagnosis.causeKnown = false;
            cause = "Qt's platform plugin \"" + name + "\" could not start";
        }
        if (name == "xcb") {
            noXServer = !xRefusal;
            diagnosis.outputExplained = xRefusal.has_value();
        }
        add(cause);
    }
    if (causes.empty()) {
        // Some plugins end the start themselves, with a message of their own as the fatal one.
        diagnosis.causeKnown = false;
        add("Qt could not start its platform plugin: " + fatal.substr(0, fatal.find('\n')));
    }
    if (noXServer) add(std::string(kHeadless));
    diagnosis.line += causes;
    return diagnosis;
}

}  // namespace startup
