#include "Announce.h"

#include <QMetaObject>
#include <QPointer>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

// Queued, so that it follows the change's own events (a slider's new value) and is said last.
void Announce(QWidget& window, const QString& text) {
    QMetaObject::invokeMethod(
        &window,
        [window = QPointer<QWidget>(&window), text] {
            if (window == nullptr) return;
            QAccessibleAnnouncementEvent announcement(window.data(), text);
            QAccessible::updateAccessibility(&announcement);
        },
        Qt::QueuedConnection);
}

#else

void Announce(QWidget& window, const QString& text) {
    auto* notice =
        window.findChild<QWidget*>(QString::fromLatin1(kAnnouncementName), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        // Never shown: it has no pixels, takes no focus, and only its accessible side speaks.
        notice = new QWidget(&window);
        notice->setObjectName(QString::fromLatin1(kAnnouncementName));
        notice->hide();
    }
    notice->setAccessibleName(text);
    // Queued, so that it follows the change's own events (a slider's new value) and is said last.
    QMetaObject::invokeMethod(
        notice,
        [notice = QPointer<QWidget>(notice)] {
            if (notice == nullptr) return;
            QAccessibleEvent shown(notice.data(), QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        },
        Qt::QueuedConnection);
}

#endif
