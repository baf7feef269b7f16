#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <cstddef>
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

// The texts of the notices listed in the accessibility tree (a window's children that are not windows),
// oldest first.
std::vector<std::string> Listed(const QWidget& window) {
    std::vector<std::string> texts;
    for (const QWidget* notice :
         window.findChildren<QWidget*>(QString::fromLatin1(kAnnouncementName), Qt::FindDirectChildrenOnly)) {
        if (!notice->isWindow()) texts.push_back(notice->accessibleName().toStdString());
    }
    return texts;
}

// A screen reader reads an announcement's text when it gets to it, maybe after later changes: a notice
// once shown keeps its text, and the changes of one turn of the event loop share one notice.
TEST(Announce, ANoticeKeepsItsTextOnceShown) {
    QWidget window;
    Announce(window, QStringLiteral("21 mil"));
    Announce(window, QStringLiteral("22 mil"));  // the same turn: said once, with the last text
    EXPECT_EQ(Listed(window), std::vector<std::string>{"22 mil"});
    QCoreApplication::processEvents();  // shown
    Announce(window, QStringLiteral("23 mil"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"22 mil", "23 mil"}));
}

// A held key makes a change in every turn: only the newest two notices stay in the tree, while the older
// ones stay readable, with their own texts, for a screen reader that gets to them late.
TEST(Announce, ListsTwoNoticesHoweverManyChanges) {
    QWidget window;
    std::vector<QPointer<QWidget> > shown;
    for (int width = 21; width <= 170; ++width) {
        Announce(window, QString::number(width));
        QCoreApplication::processEvents();
        shown.emplace_back(
            window.findChildren<QWidget*>(QString::fromLatin1(kAnnouncementName), Qt::FindDirectChildrenOnly)
                .last());
    }
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"169", "170"}));
    Announce(window, QStringLiteral("171"));  // not shown yet: the one before it is still listed
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"170", "171"}));
    for (int width = 21; width <= 170; ++width) {
        const QPointer<QWidget>& notice = shown[static_cast<std::size_t>(width - 21)];
        ASSERT_FALSE(notice.isNull()) << width;
        EXPECT_EQ(notice->accessibleName(), QString::number(width));
        EXPECT_FALSE(notice->isVisible()) << width;
    }
}

#endif

}  // namespace
