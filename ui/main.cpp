// The program entry: one window, the user's locale, exit code 0 when the window closes.
#include <QApplication>

#include <optional>
#include <string_view>

#include "AppIdentity.h"
#include "CharacterLocale.h"
#include "DecimalSeparator.h"
#include "Halvrin1.h"
#include "QtLogDefaults.h"
#include "StartupMarks.h"
#include "StartupMessages.h"

namespace {

// This Qt starts its X11 plugin unless told otherwise, which fails on a session that has a Wayland
// compositor and no X server although a native window is possible there. A platform the user named
// (-platform, QT_QPA_PLATFORM) always wins, and with an X display (Xwayland too) X11 stays the default.
void PreferWaylandWithoutX(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-platform" || argument == "--platform") return;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
}

}  // namespace

int main(int argc, char* argv[]) {
    PreferWaylandWithoutX(argc, argv);
    startup::PreferUtf8CharacterType();
    SetQtLogDefaults();
    // Fixed here rather than taken from argv[0], so the window keeps its identity under any file name.
    QApplication::setApplicationName(QString::fromLatin1(identity::kProgramName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::kDesktopId));

    identity::QtArguments arguments(argc, argv);
    std::optional<StartupMessages> startup(std::in_place);
    QApplication app(arguments.count(), arguments.values());
    startup.reset();
    StartupMark("QApplication");

    mystrings::UseUsersNumericLocale();

    TForm1 Form1;
    StartupMark("window built");
    identity::SetIconOnceShown(Form1);
    MarkFirstFrame(Form1);
    Form1.show();
    StartupMark("shown");
    return QApplication::exec();
}
