/*
 * An event filter catches the window's first paint, then posts an event to itself, whose delivery
 * runs the second callback and ends the watch.
 */
#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> shown, std::function<void()> painting)
        : QObject(&window), shown_(std::move(shown)), painting_(std::move(painting)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed before the callback, so a repaint it causes cannot start a second round.
            watched->removeEventFilter(this);
            if (painting_) painting_();
            // Posted now, delivered after the paint has been flushed to the display.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        // The base returns false, so the window still receives its paint event.
        return QObject::eventFilter(watched, event);
    }

    // Never reached if the window is destroyed first: the watcher goes with it, and Qt drops its
    // posted events.
    void customEvent(QEvent* /*event*/) override {
        if (shown_) shown_();
        deleteLater();
    }

private:
    std::function<void()> shown_;
    std::function<void()> painting_;
};

}  // namespace

void OnFirstFrame(QWidget& window, std::function<void()> shown, std::function<void()> painting) {
    new FirstFrameWatch(window, std::move(shown), std::move(painting));  // owned by the window
}
