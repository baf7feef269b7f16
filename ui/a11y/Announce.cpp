#include "Announce.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

namespace {

// The text waiting for the end of the turn of the event loop, kept on the window.
constexpr const char* kPendingText = "announcementPending";

}  // namespace

// The announcement carries its text, so a screen reader that gets to it after later changes still hears this
// change's. Changes in one turn of the event loop are said once, with the last text.
void Announce(QWidget& window, const QString& text) {
    const bool queued = window.property(kPendingText).isValid();
    window.setProperty(kPendingText, text);
    if (queued) return;
    // Queued, so that it follows the change's own events (a slider's new value) and is said last.
    QMetaObject::invokeMethod(
        &window,
        [window = QPointer<QWidget>(&window)] {
            if (window == nullptr) return;
            const QString last = window->property(kPendingText).toString();
            window->setProperty(kPendingText, QVariant());
            QAccessibleAnnouncementEvent announcement(window.data(), last);
            QAccessible::updateAccessibility(&announcement);
        },
        Qt::QueuedConnection);
}

#else

namespace {

// Set while a notice's show waits for the end of the turn of the event loop.
constexpr const char* kShowPending = "showPending";
// The notices listed in the accessibility tree: the newest and the one before it. Each change makes one, and
// a held key would otherwise fill the tree with them.
constexpr qsizetype kNoticesListed = 2;
// Long after any screen reader has read it.
constexpr std::chrono::seconds kNoticeLifetime{30};

// The window's notices still in the accessibility tree, oldest first (children are listed in the order they
// were made).
QList<QWidget*> ListedNotices(QWidget& window) {
    QList<QWidget*> listed;
    for (QWidget* notice :
         window.findChildren<QWidget*>(QString::fromLatin1(kAnnouncementName), Qt::FindDirectChildrenOnly)) {
        if (!notice->isWindow()) listed.push_back(notice);
    }
    return listed;
}

QWidget* PendingNotice(QWidget& window) {
    for (QWidget* notice : ListedNotices(window)) {
        if (notice->property(kShowPending).toBool()) return notice;
    }
    return nullptr;
}

// Makes room in the tree for one more notice. Qt lists no window among a widget's accessible children, so an
// older notice becomes a window of its own, never shown: out of the tree, yet still there, with its text,
// for a screen reader that gets to its event late (Orca says an empty "notification" for one that is gone),
// until its lifetime ends. The window still owns it.
void RetireOldNotices(QWidget& window) {
    const QList<QWidget*> listed = ListedNotices(window);
    for (qsizetype i = 0; i + kNoticesListed <= listed.size(); ++i)
        listed[i]->setWindowFlag(Qt::Window);
}

}  // namespace

// Each announcement speaks through a notice of its own, whose name stays as it was when shown: a screen
// reader reads the name when it gets to the event, which may be after later changes (keys that came
// together), and must still hear this change's text. Changes in one turn of the event loop share the
// notice not shown yet, and are said once, with the last text.
void Announce(QWidget& window, const QString& text) {
    if (QWidget* pending = PendingNotice(window)) {
        pending->setAccessibleName(text);
        return;
    }
    RetireOldNotices(window);
    // Never shown on screen: it has no pixels, takes no focus, and only its accessible side speaks.
    auto* notice = new QWidget(&window);
    notice->setObjectName(QString::fromLatin1(kAnnouncementName));
    notice->hide();
    notice->setAccessibleName(text);
    notice->setProperty(kShowPending, true);
    // Queued, so that it follows the change's own events (a slider's new value) and is said last.
    QMetaObject::invokeMethod(
        notice,
        [notice = QPointer<QWidget>(notice)] {
            if (notice == nullptr) return;
            notice->setProperty(kShowPending, false);
            QAccessibleEvent shown(notice.data(), QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
            // A timer the notice owns, so both go together, whoever deletes the notice first.
            auto* expiry = new QTimer(notice.data());
            expiry->setSingleShot(true);
            QObject::connect(expiry, &QTimer::timeout, notice.data(), &QObject::deleteLater);
            expiry->start(kNoticeLifetime);
        },
        Qt::QueuedConnection);
}

#endif
