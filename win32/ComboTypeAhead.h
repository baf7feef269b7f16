#pragma once

#include <windows.h>

#include <span>
#include <string_view>

// Gives a drop-down combo box (CBS_DROPDOWN) the type-ahead of the Qt window, by the rule both share
// (typeahead/): a typed character completes the text to the first entry that begins with it, in any case, and
// selects that entry, with the added tail selected so the next character replaces it; a text that names an
// entry whole selects it, in the entry's own case. Deleting, pasting and Wine's Ctrl+A (which reports a
// change that changed nothing) complete nothing: only a printable character the edit receives does.
class ComboTypeAhead {
public:
    ComboTypeAhead() = default;
    ~ComboTypeAhead();
    ComboTypeAhead(const ComboTypeAhead&) = delete;
    ComboTypeAhead& operator=(const ComboTypeAhead&) = delete;

    // Watches the characters typed into the box's edit field. `entries` must outlive this object.
    void Attach(HWND combo, std::span<const std::string_view> entries);
    // For the box's CBN_EDITCHANGE: completes or selects as above.
    void EditChanged();
    // The entry the box's text names (any case), or -1 when it names none.
    [[nodiscard]] int NamedEntry() const;

private:
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    void Detach();

    HWND combo_ = nullptr;
    HWND edit_ = nullptr;
    std::span<const std::string_view> entries_;
    bool typedCharacter_ = false;
};
