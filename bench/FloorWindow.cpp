// The least a Qt Widgets program of this size can cost: a 222 x 158 window with one line of text.
// The start-up benchmark measures the calculator against it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "StartupMarks.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    StartupMark("QApplication");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(222, 158);
    QLabel label(QStringLiteral("Resistance 48.57m Ohm"), &window);
    label.move(8, 128);
    StartupMark("window built");
    MarkFirstFrame(window);
    window.show();
    StartupMark("shown");
    return QApplication::exec();
}
