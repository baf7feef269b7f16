#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <string>

// Has a running screen reader say a line about `window` after the events of the change that caused it,
// without moving the focus. Qt 6.8 sends it as an announcement (AT-SPI's Announcement signal); Qt 6.4 has no
// such call, so there a hidden notification named kAnnouncementName is shown to assistive technology, which
// Orca speaks. Nothing is built while no assistive technology listens or the window is not on screen.
void Announce(QWidget& window, const QString& text);

template <typename MakeText>
void AnnounceIfHeard(QWidget& window, MakeText&& makeText) {
    if (!QAccessible::isActive() || !window.isVisible()) return;
    const std::string text = makeText();
    Announce(window, QString::fromStdString(text));
}

// The object name of the invisible notifications Announce() speaks through before Qt 6.8.
inline constexpr const char* kAnnouncementName = "Announcement";
