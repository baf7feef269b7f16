// The measurement build's quit switch (HALVRIN_MARKS_QUIT): bench/startup-phases.sh runs the program under
// callgrind and needs it to end by itself once its first frame is out, or the bench never ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>

#include "StartupMarks.h"

namespace {

TEST(StartupMarks, TheQuitSwitchEndsTheRunOnceTheFirstFrameIsOut) {
    qputenv("HALVRIN_MARKS_QUIT", "1");
    QWidget window;
    window.resize(120, 80);
    MarkFirstFrame(window);
    window.show();
    // Only if the switch fails: the run ends anyway, with a status of its own.
    QTimer::singleShot(std::chrono::seconds(20), [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);
    qunsetenv("HALVRIN_MARKS_QUIT");
}

}  // namespace
