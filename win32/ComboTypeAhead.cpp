#include "ComboTypeAhead.h"

#include <commctrl.h>

#include <string>

#include "Text.h"
#include "TypeAhead.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

ComboTypeAhead::~ComboTypeAhead() {
    Detach();
}

void ComboTypeAhead::Attach(HWND combo, std::span<const std::string_view> entries) {
    Detach();
    combo_ = combo;
    entries_ = entries;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(combo, &info) && info.hwndItem != nullptr &&
        SetWindowSubclass(info.hwndItem, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        edit_ = info.hwndItem;
    }
}

void ComboTypeAhead::Detach() {
    if (edit_ != nullptr) RemoveWindowSubclass(edit_, EditProc, kSubclassId);
    edit_ = nullptr;
}

LRESULT CALLBACK ComboTypeAhead::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self) {
    auto* typeAhead = reinterpret_cast<ComboTypeAhead*>(self);
    switch (message) {
        case WM_CHAR: {
            // The edit reports the change while it handles the character: the flag holds for exactly that.
            typeAhead->typedCharacter_ = wParam >= 0x20 && wParam != 0x7F;
            const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
            typeAhead->typedCharacter_ = false;
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(edit, EditProc, kSubclassId);
            typeAhead->edit_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void ComboTypeAhead::EditChanged() {
    const std::string typed = text::WindowText(combo_);
    if (typedCharacter_) {
        if (const auto match = typeahead::Completion(entries_, typed)) {
            // Shows the entry in its own case and selects what completion added, after the typed characters.
            SendMessageW(combo_, CB_SETCURSEL, *match, 0);
            const auto typedLength = static_cast<WORD>(text::Wide(typed).size());
            SendMessageW(combo_, CB_SETEDITSEL, 0, MAKELPARAM(typedLength, 0xFFFF));
            return;
        }
    }
    if (const auto named = typeahead::EntryNamed(entries_, typed)) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(combo_, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        SendMessageW(combo_, CB_SETCURSEL, *named, 0);  // the entry's own case; the caret stays where it was
        SendMessageW(combo_, CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
}

int ComboTypeAhead::NamedEntry() const {
    const auto named = typeahead::EntryNamed(entries_, text::WindowText(combo_));
    return named ? static_cast<int>(*named) : -1;
}
