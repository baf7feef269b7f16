#include "StartupMarks.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <chrono>
#include <cstdio>

#include "FirstFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

// bench/map_watch passes the moment it spawned the program (steady clock, nanoseconds), so the first phase
// includes exec and the dynamic loader; without it the marks count from the first one.
Clock::time_point Origin() {
    bool given = false;
    const qint64 spawned = qEnvironmentVariable("MAP_WATCH_SPAWN_NS").toLongLong(&given);
    return given ? Clock::time_point(std::chrono::nanoseconds(spawned)) : Clock::now();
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

}  // namespace

// Never inlined: callgrind dumps its counts at each call (bench/startup-phases.sh), the first-frame lambdas
// below included.
[[gnu::noinline]] void StartupMark(const char* phase) {
    const Clock::time_point now = Clock::now();
    static_cast<void>(std::fprintf(stderr, "mark %-24s %8.2f ms %+8.2f ms\n", phase,
                                   Milliseconds(now - origin), Milliseconds(now - previous)));
    previous = now;
}

void MarkFirstFrame(QWidget& window) {
    OnFirstFrame(
        window,
        [] {
            StartupMark("first frame");
            if (qEnvironmentVariableIsSet("HALVRIN_MARKS_QUIT")) QCoreApplication::quit();
        },
        [] { StartupMark("first paint starts"); });
}
