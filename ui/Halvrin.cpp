// The program entry: one window, the user's locale, exit code 0 when the window closes.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "Halvrin1.h"
#include "UserLocale.h"
#include "MAINICON.xpm"

namespace {

constexpr const char* kNoDisplay =
    "halvrin: cannot open a window: no display found (DISPLAY is not set or unreachable); "
    "on a machine without a screen run it under xvfb-run\n";

bool NoDisplayConfigured() {
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    return unset("QT_QPA_PLATFORM") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
}

// Qt ends with abort() and a core dump when its display plugin cannot start; say it in one line instead.
void ExitQuietlyOnFatal(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        static_cast<void>(std::fputs(kNoDisplay, stderr));
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (NoDisplayConfigured()) {
        static_cast<void>(std::fputs(kNoDisplay, stderr));
        return EXIT_FAILURE;
    }
    const QtMessageHandler defaultHandler = qInstallMessageHandler(ExitQuietlyOnFatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);

    UseUsersNumericLocale();

    QApplication::setWindowIcon(QIcon(QPixmap(MAINICON)));
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
