#pragma once

#include <QObject>

class QComboBox;

// Gives an editable combo box the behaviour of a classic Windows drop-down: typing a character completes
// the text to the first entry that begins with it (any case: typeahead/) and selects that entry, with the
// completed tail highlighted so the next character replaces it. Deleting or pasting completes nothing.
// `edited` is emitted after every change the user makes to the text.
class ComboAutoComplete : public QObject {
    Q_OBJECT

public:
    explicit ComboAutoComplete(QComboBox& box);

    // The entry whose text is the box's text in any case, or -1: other text selects nothing.
    [[nodiscard]] static int SelectedIndex(const QComboBox& box);

signals:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextEdited(const QString& text);

    QComboBox& box_;
    bool typedCharacter_ = false;
};
