// Work the first frame does not need waits for it: the window icon is set, and the measurement build's
// marks are printed, once the window's first paint has been handed to the display, and only once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

#include <functional>
#include <string>

#include "AppIdentity.h"
#include "FirstFrame.h"

namespace {

// Lets the event loop run until `done` or a few seconds have passed; whether it happened is for the caller.
void RunUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(FirstFrame, PaintingThenShownOnceForTheFirstPaintOnly) {
    QWidget window;
    window.resize(120, 80);
    std::string seen;
    OnFirstFrame(
        window, [&seen] { seen += "shown;"; }, [&seen] { seen += "painting;"; });
    QApplication::processEvents();
    EXPECT_EQ(seen, "") << "nothing before the window is shown";
    window.show();
    RunUntil([&seen] { return seen.find("shown;") != std::string::npos; });
    EXPECT_EQ(seen, "painting;shown;");
    window.update();
    window.repaint();
    QApplication::processEvents();
    EXPECT_EQ(seen, "painting;shown;") << "a later paint runs neither again";
}

TEST(FirstFrame, TheWindowIconIsSetOnceTheFirstFrameIsOut) {
    QGuiApplication::setWindowIcon(QIcon());
    QWidget window;
    window.resize(120, 80);
    identity::SetIconOnceShown(window);
    QApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::windowIcon().isNull()) << "set before the window was shown";
    window.show();
    RunUntil([] { return !QGuiApplication::windowIcon().isNull(); });
    QList<QSize> wanted;
    for (const int size : identity::kIconSizes)
        wanted.push_back(QSize(size, size));
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), wanted);
    QGuiApplication::setWindowIcon(QIcon());
}

}  // namespace
