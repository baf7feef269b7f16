#pragma once

#include <QApplication>
#include <QStyle>

#include <memory>

// Makes `style` the application's style for one scope and then puts back the very object that was there
// before. A style cannot be restored by name: the program's own proxy has none, and a new copy of the
// desktop's would not be the one every later window expects to share.
class AppStyleGuard {
public:
    explicit AppStyleGuard(std::unique_ptr<QStyle> style) : previous_(QApplication::style()) {
        previous_->setParent(nullptr);            // the application deletes a replaced style it still owns
        QApplication::setStyle(style.release());  // owned by the application from here
    }
    // The application takes the previous style back and deletes whatever it has been given since.
    ~AppStyleGuard() { QApplication::setStyle(previous_); }

    AppStyleGuard(const AppStyleGuard&) = delete;
    AppStyleGuard& operator=(const AppStyleGuard&) = delete;

private:
    QStyle* previous_;
};
