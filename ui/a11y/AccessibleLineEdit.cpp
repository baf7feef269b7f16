#include "AccessibleLineEdit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <utility>

#include "AccessibleTextHelper.h"

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit, Describe describe)
    : QAccessibleWidget(edit, QAccessible::EditableText), describe_(describe) {}

QLineEdit* AccessibleLineEdit::edit() const {
    return static_cast<QLineEdit*>(widget());
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // A read-only edit has no editing interface at all, so clients are told no rather than a silent yes.
    if (type == QAccessible::EditableTextInterface) {
        return edit()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !edit()->isReadOnly();
    state.selectableText = true;
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    return state;
}

QString AccessibleLineEdit::text(QAccessible::Text what) const {
    if (what == QAccessible::Value) return edit()->text();
    if (what == QAccessible::Description && describe_ != nullptr) return describe_(*edit());
    return QAccessibleWidget::text(what);
}

void AccessibleLineEdit::setText(QAccessible::Text what, const QString& text) {
    if (what == QAccessible::Value) {
        ReplaceAsTyped(0, characterCount(), text);
    } else {
        QAccessibleWidget::setText(what, text);
    }
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) edit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const {
    return edit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position) {
    edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
    return TextBetween(edit()->text(), startOffset, endOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return TextPiece(edit()->text(), offset, boundaryType, SegmentWhere::Before, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return TextPiece(edit()->text(), offset, boundaryType, SegmentWhere::After, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return TextPiece(edit()->text(), offset, boundaryType, SegmentWhere::At, startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const {
    return static_cast<int>(edit()->text().size());
}

// The edit scrolls a text longer than its width to keep the caret in view, by an amount it keeps to
// itself; but it tells input methods where it draws the caret, and the text before the caret ends there.
QPoint AccessibleLineEdit::TextOrigin() const {
    const QLineEdit& line = *edit();
    const QRectF caret = line.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(line.font());
    const int beforeCaret = metrics.horizontalAdvance(line.displayText().left(line.cursorPosition()));
    return {static_cast<int>(std::lround(caret.center().x())) - beforeCaret, static_cast<int>(caret.top())};
}

QRect AccessibleLineEdit::characterRect(int offset) const {
    return DrawnCharacterRect(*edit(), edit()->displayText(), TextOrigin(), offset);
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return DrawnOffsetAt(*edit(), edit()->displayText(), TextOrigin(), point);
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    return OneRunOfAttributes(edit()->text(), offset, startOffset, endOffset);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    ReplaceAsTyped(startOffset, endOffset, {});
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    ReplaceAsTyped(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    ReplaceAsTyped(startOffset, endOffset, text);
}

// Selects the range and inserts over it, as typing over a selection does: one undo step, the length cap
// applies, and textEdited() fires once (setText() would fire textChanged() only, which the program reads
// as a change it made itself).
void AccessibleLineEdit::ReplaceAsTyped(int startOffset, int endOffset, const QString& text) {
    QLineEdit& line = *edit();
    if (line.isReadOnly() || !line.isEnabled()) return;
    const int length = characterCount();
    if (endOffset == -1) endOffset = length;
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    if (endOffset < startOffset) std::swap(startOffset, endOffset);
    if (startOffset == endOffset && text.isEmpty()) return;
    if (startOffset == endOffset) {
        line.deselect();
        line.setCursorPosition(startOffset);
    } else {
        line.setSelection(startOffset, endOffset - startOffset);
    }
    line.insert(text);
}
