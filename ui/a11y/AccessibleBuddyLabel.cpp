#include "AccessibleBuddyLabel.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "TextSegments.h"

namespace {

QString Answer(const TextSegment& segment, int* startOffset, int* endOffset) {
    *startOffset = segment.start;
    *endOffset = segment.end;
    return segment.text;
}

}  // namespace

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
    const int length = characterCount();
    if (endOffset == -1) endOffset = length;
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    return Shown().mid(startOffset, endOffset - startOffset);
}

QString AccessibleBuddyLabel::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return Answer(SegmentOf(Shown(), offset, boundaryType, SegmentWhere::Before), startOffset, endOffset);
}

QString AccessibleBuddyLabel::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    return Answer(SegmentOf(Shown(), offset, boundaryType, SegmentWhere::After), startOffset, endOffset);
}

QString AccessibleBuddyLabel::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return Answer(SegmentOf(Shown(), offset, boundaryType, SegmentWhere::At), startOffset, endOffset);
}

int AccessibleBuddyLabel::characterCount() const {
    return static_cast<int>(Shown().size());
}

// The label sizes itself to its text, drawn from its left edge and centred in its height.
QRect AccessibleBuddyLabel::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(widget()->font());
    const QRect area = widget()->contentsRect();
    const QRect local(area.left() + metrics.horizontalAdvance(shown.left(offset)),
                      area.top() + (area.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return {widget()->mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleBuddyLabel::offsetAtPoint(const QPoint& point) const {
    const QPoint local = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(local)) return -1;
    const QString shown = Shown();
    const QFontMetrics metrics(widget()->font());
    for (int i = 0; i < shown.size(); ++i) {
        if (metrics.horizontalAdvance(shown.left(i + 1)) > local.x() - widget()->contentsRect().left())
            return i;
    }
    return static_cast<int>(shown.size());
}

QString AccessibleBuddyLabel::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    if (offset < 0 || offset > characterCount()) *startOffset = *endOffset = -1;
    return {};
}
