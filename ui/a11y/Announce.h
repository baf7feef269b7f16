#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <string>

// Has a running screen reader say a line about `window` after the events of the change that caused it,
// without moving the focus: Qt 6.4 has no announcement call, and Orca speaks a notification when one is
// shown. Nothing is built while no assistive technology listens or the window is not on screen.
void Announce(QWidget& window, const QString& text);

template <typename MakeText>
void AnnounceIfHeard(QWidget& window, MakeText&& makeText) {
    if (!QAccessible::isActive() || !window.isVisible()) return;
    const std::string text = makeText();
    Announce(window, QString::fromStdString(text));
}

// The object name of the invisible notification Announce() speaks through.
inline constexpr const char* kAnnouncementName = "Announcement";
