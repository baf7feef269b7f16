#include "ComboAutoComplete.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TypeAhead.h"

namespace {

// The box's entries and a text in the UTF-8 the type-ahead rule reads.
class Entries {
public:
    explicit Entries(const QComboBox& box) {
        texts_.reserve(static_cast<std::size_t>(box.count()));
        for (int i = 0; i < box.count(); ++i)
            texts_.push_back(box.itemText(i).toStdString());
        views_.assign(texts_.begin(), texts_.end());
    }

    // The entry `text` completes to, or -1.
    [[nodiscard]] int Completion(const QString& text) const {
        return IndexOf(typeahead::Completion(views_, text.toStdString()));
    }
    // The entry `text` names, or -1.
    [[nodiscard]] int Named(const QString& text) const {
        return IndexOf(typeahead::EntryNamed(views_, text.toStdString()));
    }

private:
    static int IndexOf(std::optional<std::size_t> entry) { return entry ? static_cast<int>(*entry) : -1; }

    std::vector<std::string> texts_;
    std::vector<std::string_view> views_;
};

}  // namespace

ComboAutoComplete::ComboAutoComplete(QComboBox& box) : QObject(&box), box_(box) {
    box_.setCompleter(nullptr);  // Qt's own completer pops up lists and ignores which key was pressed
    // Keys reach the box first (its edit forwards focus to it); some input paths go to the edit directly.
    box_.installEventFilter(this);
    box_.lineEdit()->installEventFilter(this);
    connect(box_.lineEdit(), &QLineEdit::textEdited, this, &ComboAutoComplete::OnTextEdited);
}

int ComboAutoComplete::SelectedIndex(const QComboBox& box) {
    // Any case, as completion matches: a pasted "1 OUNCE = 35UM" means the entry as much as typing it does.
    return Entries(box).Named(box.currentText());
}

bool ComboAutoComplete::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        typedCharacter_ = !text.isEmpty() && text.at(0).isPrint() &&
                          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    } else if (event->type() == QEvent::KeyRelease) {
        // A key that changed nothing (say, at the length cap) must not make a later paste complete.
        typedCharacter_ = false;
    }
    return QObject::eventFilter(watched, event);
}

void ComboAutoComplete::OnTextEdited(const QString& text) {
    const bool complete = typedCharacter_;
    typedCharacter_ = false;

    QLineEdit& edit = *box_.lineEdit();
    const int match = complete ? Entries(box_).Completion(text) : -1;
    if (match >= 0) {
        const QSignalBlocker quiet(&box_);
        const QString entry = box_.itemText(match);
        box_.setCurrentIndex(match);
        edit.setText(entry);  // the entry's own case, as the list shows it
        edit.setSelection(static_cast<int>(text.size()), static_cast<int>(entry.size() - text.size()));
    } else if (const int exact = SelectedIndex(box_); exact >= 0) {
        const QSignalBlocker quiet(&box_);
        const int cursor = edit.cursorPosition();
        box_.setCurrentIndex(exact);
        if (edit.text() != box_.itemText(exact)) edit.setText(box_.itemText(exact));  // the entry's own case
        edit.setCursorPosition(cursor);
    }
    emit edited();
}
