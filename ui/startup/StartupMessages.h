#pragma once

// Holds back Qt's messages, and what the libraries below Qt write to stderr themselves, while QApplication
// starts its platform plugin. If the start fails, the program ends with one line that names the cause (exit
// status 1, no abort and no core dump); Qt's own lines come first when the cause is not one this program
// knows, or when the user asked Qt for detail (QT_DEBUG_PLUGINS, or logging rules that turn on Qt's
// platform categories). If the start succeeds, everything held is passed on in order when this object goes
// away, so no warning is lost.
class StartupMessages {
public:
    StartupMessages();
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;
    StartupMessages(StartupMessages&&) = delete;
    StartupMessages& operator=(StartupMessages&&) = delete;
};
