#include "AccessibleBuddyLabel.h"

#include <QLabel>

AccessibleBuddyLabel::AccessibleBuddyLabel(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QAccessibleInterface* AccessibleBuddyLabel::Buddy() const {
    QWidget* buddy = static_cast<QLabel*>(widget())->buddy();
    return buddy != nullptr ? QAccessible::queryAccessibleInterface(buddy) : nullptr;
}

QString AccessibleBuddyLabel::text(QAccessible::Text what) const {
    if (what == QAccessible::Name) {
        if (QAccessibleInterface* buddy = Buddy())
            return buddy->text(QAccessible::Name);
    }
    if (what == QAccessible::Value)
        return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(what);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleBuddyLabel::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) {
        if (QAccessibleInterface* buddy = Buddy())
            found.append({buddy, QAccessible::Labelled});
    }
    return found;
}
