#include "AccessibleBuddyLabel.h"

#include <QFontMetrics>
#include <QLabel>

#include "AccessibleTextHelper.h"

AccessibleBuddyLabel::AccessibleBuddyLabel(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QAccessibleInterface* AccessibleBuddyLabel::Buddy() const {
    QWidget* buddy = static_cast<QLabel*>(widget())->buddy();
    return buddy != nullptr ? QAccessible::queryAccessibleInterface(buddy) : nullptr;
}

QString AccessibleBuddyLabel::Shown() const {
    return static_cast<QLabel*>(widget())->text();
}

void* AccessibleBuddyLabel::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleBuddyLabel::text(QAccessible::Text what) const {
    if (what == QAccessible::Name) {
        if (QAccessibleInterface* buddy = Buddy()) return buddy->text(QAccessible::Name);
    }
    if (what == QAccessible::Value) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(what);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleBuddyLabel::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    if (match.testFlag(QAccessible::Labelled)) {
        if (QAccessibleInterface* buddy = Buddy()) found.append({buddy, QAccessible::Labelled});
    }
    return found;
}

void AccessibleBuddyLabel::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString AccessibleBuddyLabel::text(int startOffset, int endOffset) const {
    return TextBetween(Shown(), startOffset, endOffset);
}

QString AccessibleBuddyLabel::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return TextPiece(Shown(), offset, boundaryType, SegmentWhere::Before, startOffset, endOffset);
}

QString AccessibleBuddyLabel::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    return TextPiece(Shown(), offset, boundaryType, SegmentWhere::After, startOffset, endOffset);
}

QString AccessibleBuddyLabel::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return TextPiece(Shown(), offset, boundaryType, SegmentWhere::At, startOffset, endOffset);
}

int AccessibleBuddyLabel::characterCount() const {
    return static_cast<int>(Shown().size());
}

// The label sizes itself to its text, drawn from the left of its contents and centred in their height.
QPoint AccessibleBuddyLabel::TextOrigin() const {
    const QRect area = widget()->contentsRect();
    return {area.left(), area.top() + (area.height() - QFontMetrics(widget()->font()).height()) / 2};
}

QRect AccessibleBuddyLabel::characterRect(int offset) const {
    return DrawnCharacterRect(*widget(), Shown(), TextOrigin(), offset);
}

int AccessibleBuddyLabel::offsetAtPoint(const QPoint& point) const {
    return DrawnOffsetAt(*widget(), Shown(), TextOrigin(), point);
}

QString AccessibleBuddyLabel::attributes(int offset, int* startOffset, int* endOffset) const {
    return OneRunOfAttributes(Shown(), offset, startOffset, endOffset);
}
