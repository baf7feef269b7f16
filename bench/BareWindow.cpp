// The least any Qt Widgets window can cost: 222 x 158 pixels and nothing in it. With FloorWindow it brackets
// the start-up benchmark: the difference between the two is what one control and its font cost.
#include <QApplication>
#include <QWidget>

#include "StartupMarks.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    StartupMark("QApplication");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(222, 158);
    StartupMark("window built");
    MarkFirstFrame(window);
    window.show();
    StartupMark("shown");
    return QApplication::exec();
}
