#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "Announce.h"

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// The announcements sent, oldest first.
std::vector<std::string> sent;

void Record(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Announcement) {
        sent.push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString());
    }
}

// An announcement carries its text; the changes of one turn of the event loop are said once, with the last.
TEST(Announce, ChangesOfOneTurnAreSaidOnceWithTheLastText) {
    sent.clear();
    QAccessible::installUpdateHandler(Record);
    QWidget window;
    Announce(window, QStringLiteral("21 mil"));
    Announce(window, QStringLiteral("22 mil"));  // the same turn
    EXPECT_TRUE(sent.empty()) << "sent before the change's own events";
    QCoreApplication::processEvents();
    Announce(window, QStringLiteral("23 mil"));
    QCoreApplication::processEvents();
    QAccessible::installUpdateHandler(nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"22 mil", "23 mil"}));
    EXPECT_EQ(window.findChild<QWidget*>(QString::fromLatin1(kAnnouncementName)), nullptr);
}

#else

// The texts of the notices a screen reader may still read, oldest first.
std::vector<std::string> Notices(const QWidget& window) {
    std::vector<std::string> texts;
    for (const QWidget* notice :
         window.findChildren<QWidget*>(QString::fromLatin1(kAnnouncementName), Qt::FindDirectChildrenOnly)) {
        texts.push_back(notice->accessibleName().toStdString());
    }
    return texts;
}

// A screen reader reads an announcement's text when it gets to it, maybe after later changes: a notice
// once shown keeps its text, and the changes of one turn of the event loop share one notice.
TEST(Announce, ANoticeKeepsItsTextOnceShown) {
    QWidget window;
    Announce(window, QStringLiteral("21 mil"));
    Announce(window, QStringLiteral("22 mil"));  // the same turn: said once, with the last text
    EXPECT_EQ(Notices(window), std::vector<std::string>{"22 mil"});
    QCoreApplication::processEvents();  // shown
    Announce(window, QStringLiteral("23 mil"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Notices(window), (std::vector<std::string>{"22 mil", "23 mil"}));
}

// A held key makes a change in every turn: only the newest notices stay, each with its own text.
TEST(Announce, KeepsTwoNoticesHoweverManyChanges) {
    QWidget window;
    for (int width = 21; width <= 170; ++width) {
        Announce(window, QString::number(width));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Notices(window), (std::vector<std::string>{"169", "170"}));
    Announce(window, QStringLiteral("171"));  // not shown yet: the one before it is still there to be read
    EXPECT_EQ(Notices(window), (std::vector<std::string>{"170", "171"}));
}

#endif

}  // namespace
