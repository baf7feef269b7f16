#include "StartupMarks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// bench/map_watch passes the moment it spawned the program (steady clock, nanoseconds), so the first phase
// includes exec and the dynamic loader; without it the marks count from the first one.
Clock::time_point Origin() {
    if (const char* spawned = std::getenv("MAP_WATCH_SPAWN_NS")) {
        return Clock::time_point(std::chrono::nanoseconds(std::strtoll(spawned, nullptr, 10)));
    }
    return Clock::now();
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Static initialisation: before main, once the dynamic loader has mapped and relocated every library.
const Clock::time_point origin = Origin();
Clock::time_point previous = origin;
const struct LibrariesLoaded {
    LibrariesLoaded() { StartupMark("libraries loaded"); }
} librariesLoaded;

class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            StartupMark("first paint starts");
            // Delivered once the paint has been flushed to the display.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return QObject::eventFilter(watched, event);
    }

    void customEvent(QEvent* /*event*/) override {
        StartupMark("first frame");
        if (std::getenv("HALVRIN_MARKS_QUIT") != nullptr) QCoreApplication::quit();
    }
};

}  // namespace

void StartupMark(const char* phase) {
    const Clock::time_point now = Clock::now();
    static_cast<void>(std::fprintf(stderr, "mark %-24s %8.2f ms %+8.2f ms\n", phase,
                                   Milliseconds(now - origin), Milliseconds(now - previous)));
    previous = now;
}

void MarkFirstFrame(QWidget& window) {
    new FirstFrameWatch(window);
}
