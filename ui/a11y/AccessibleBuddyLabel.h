#pragma once

#include <QAccessibleWidget>

class QLabel;

// A label that names a control for a screen reader, which reads the label rather than the control's own
// name: its name is the control's ("Trace width 21 mil, 0.53 millimetres", in words), while its text, for
// reading the screen as shown, is the label's terse one ("width 21mil = 0.53mm").
class AccessibleBuddyLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleBuddyLabel(QLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text what) const override;
    [[nodiscard]] QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

    // QAccessibleTextInterface: the shown text, read only, with no caret and no selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    [[nodiscard]] QAccessibleInterface* Buddy() const;
    [[nodiscard]] QString Shown() const;
    [[nodiscard]] QPoint TextOrigin() const;
};
