#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// How assistive technology sees a line edit, in place of Qt's own: every text query answers at once (Qt's
// word and sentence lookups at the end of the text never return), a read-only edit offers no editing at all
// (Qt's offers it and edits the text), and an edit made through the interface is made as typing makes it, so
// the program's handlers for the user's edits run for it exactly once (Qt's sets the text, and textEdited
// never fires). Each of the three is so in Qt 6.4.2 and still in 6.8.2, asked of Qt's own interface, so
// none is gated on the version.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    // Speaks the edit's current text in words; nullptr keeps the widget's own description.
    using Describe = QString (*)(const QLineEdit& edit);

    explicit AccessibleLineEdit(QLineEdit* edit, Describe describe = nullptr);

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text what) const override;
    void setText(QAccessible::Text what, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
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
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] QLineEdit* edit() const;
    [[nodiscard]] QPoint TextOrigin() const;
    void ReplaceAsTyped(int startOffset, int endOffset, const QString& text);

    Describe describe_;
};
