// The form in this process, for what cannot be done to it from outside: Wine sends no WM_DPICHANGED (its
// resolution is one for the whole desktop), so the message is sent here as Windows would send it when the
// window moves to a monitor of another resolution. Needs a display (scripts/windows-test.sh gives it one).
#include <windows.h>

#include <commctrl.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlIds.h"
#include "Halvrin1.h"

namespace {

RECT ClientRect(HWND form, int id) {
    RECT rect{};
    HWND control = GetDlgItem(form, id);
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string Place(HWND form, int id) {
    const RECT r = ClientRect(form, id);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) +
           "," + std::to_string(r.bottom - r.top);
}

LONG FontHeight(HWND form, int id) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(form, id), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
}

// The list as it drops down: where it is against the box, and how large.
RECT DroppedList(HWND form) {
    HWND box = GetDlgItem(form, kThicknessBoxId);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(box, &info);
    SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
    RECT field{};
    GetWindowRect(box, &field);
    OffsetRect(&list, -field.left, -field.bottom);
    return list;
}

void SendDpiChange(HWND form, UINT dpi) {
    RECT window{};
    GetWindowRect(form, &window);
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
}

TEST(Form, ALaterResolutionLaysOutAndFontsEveryControlAgainAndBack) {
    const TForm1 form(GetModuleHandleW(nullptr));
    const HWND window = form.Handle();
    ASSERT_NE(window, nullptr);
    SendDpiChange(window, 96);
    EXPECT_EQ(Place(window, kEdit1Id), "8,128,209,21");
    EXPECT_EQ(FontHeight(window, kEdit1Id), -11);  // 8 points

    SendDpiChange(window, 144);
    EXPECT_EQ(Place(window, kEdit1Id), "12,192,314,32");
    EXPECT_EQ(Place(window, kWidthTrackId), "0,48,338,50");
    EXPECT_EQ(Place(window, kLengthTrackId), "0,120,338,50");
    EXPECT_EQ(Place(window, kThicknessBoxId), "156,0,170,32");
    EXPECT_EQ(FontHeight(window, kEdit1Id), -16);
    EXPECT_EQ(FontHeight(window, kLabel1Id), -16);
    // Labels at their places, as high as their text in the larger font.
    EXPECT_EQ(ClientRect(window, kWidthLabelId).left, 12);
    EXPECT_EQ(ClientRect(window, kWidthLabelId).top, 96);
    EXPECT_GT(ClientRect(window, kWidthLabelId).bottom - ClientRect(window, kWidthLabelId).top, 13);

    // Below the start resolution too: back to the designed figures, nothing left of the larger layout.
    SendDpiChange(window, 96);
    EXPECT_EQ(Place(window, kEdit1Id), "8,128,209,21");
    EXPECT_EQ(Place(window, kThicknessBoxId), "104,0,113,21");
    EXPECT_EQ(FontHeight(window, kWidthLabelId), -11);
}

TEST(Form, TheListDropsBelowTheBoxAsWideAsItShowingEveryEntryAtEachResolution) {
    const TForm1 form(GetModuleHandleW(nullptr));
    const HWND window = form.Handle();
    ASSERT_NE(window, nullptr);
    const HWND box = GetDlgItem(window, kThicknessBoxId);
    for (const UINT dpi : {96U, 144U, 96U}) {
        SendDpiChange(window, dpi);
        const RECT list = DroppedList(window);
        // Wine sizes the entries by the font whatever they are set to, so the height is the entries'.
        const auto entries = SendMessageW(box, CB_GETCOUNT, 0, 0) * SendMessageW(box, CB_GETITEMHEIGHT, 0, 0);
        EXPECT_EQ(list.left, 0) << dpi;
        EXPECT_EQ(list.top, 0) << dpi;
        EXPECT_EQ(list.right, MulDiv(113, static_cast<int>(dpi), 96)) << dpi;
        EXPECT_GE(list.bottom, entries) << dpi;
    }
}

// Refuses the result field's creation, the last control made, as Windows does when it runs out of handles.
HWND refusedParent = nullptr;
LRESULT CALLBACK RefuseResultField(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (create->hMenu == reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEdit1Id)) &&
            create->hwndParent != nullptr) {
            refusedParent = create->hwndParent;
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Form, AWindowWhoseControlsCannotBeMadeIsGoneBeforeTheErrorIsShown) {
    HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseResultField, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    EXPECT_THROW(TForm1{GetModuleHandleW(nullptr)}, std::runtime_error);
    UnhookWindowsHookEx(hook);
    ASSERT_NE(refusedParent, nullptr);
    // Left standing, it would point at the object just destroyed while the error's message box pumps.
    EXPECT_FALSE(IsWindow(refusedParent));
}

// A contrast scheme that sets button text apart from window text, as Windows 11 lets a user do: black face
// with white text, and a white field with black text. The system's colours come back when it ends.
class ContrastScheme {
public:
    ContrastScheme() {
        for (std::size_t i = 0; i < std::size(kElements); ++i) saved_[i] = GetSysColor(kElements[i]);
        const COLORREF scheme[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};
        SetSysColors(static_cast<int>(std::size(kElements)), kElements, scheme);
    }
    ~ContrastScheme() { SetSysColors(static_cast<int>(std::size(kElements)), kElements, saved_); }
    ContrastScheme(const ContrastScheme&) = delete;
    ContrastScheme& operator=(const ContrastScheme&) = delete;

private:
    static constexpr INT kElements[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
    COLORREF saved_[std::size(kElements)]{};
};

TEST(Form, LabelsTakeTheButtonTextColourAndTheResultTheWindowTextColour) {
    const ContrastScheme scheme;
    const TForm1 form(GetModuleHandleW(nullptr));
    const HWND window = form.Handle();
    ASSERT_NE(window, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    const struct {
        int id;
        int text;
        int background;
    } cases[] = {{kLabel1Id, COLOR_BTNTEXT, COLOR_BTNFACE},
                 {kWidthLabelId, COLOR_BTNTEXT, COLOR_BTNFACE},
                 {kLengthLabelId, COLOR_BTNTEXT, COLOR_BTNFACE},
                 {kEdit1Id, COLOR_WINDOWTEXT, COLOR_WINDOW}};
    for (const auto& c : cases) {
        const auto brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(GetDlgItem(window, c.id)));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(c.text)) << c.id;
        EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background)) << c.id;
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(c.background))) << c.id;
    }
    DeleteDC(dc);
}

// What the form asks of Windows' keyboard cues, the state that has labels underline their access keys.
std::vector<WPARAM> cueChanges;
LRESULT CALLBACK RecordCueChanges(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_CHANGEUISTATE && GetParent(sent->hwnd) == nullptr)
        cueChanges.push_back(sent->wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The user's choice to underline access keys always, set for the test and put back after it.
class KeyboardCues {
public:
    explicit KeyboardCues(bool always) {
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &saved_, 0);
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(always)), 0);
    }
    ~KeyboardCues() {
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(saved_)), 0);
    }
    KeyboardCues(const KeyboardCues&) = delete;
    KeyboardCues& operator=(const KeyboardCues&) = delete;

private:
    BOOL saved_ = FALSE;
};

MSG AltKey(HWND at, UINT message) {
    MSG key{};
    key.hwnd = at;
    key.message = message;
    key.wParam = VK_MENU;
    return key;
}

// Wine keeps no keyboard-cue state (it underlines access keys always), so what is checked is what Windows is
// told: hidden from the start, shown while Alt is held wherever the focus is, hidden again when it is let go
// or the window loses the activation; shown throughout where the user asked for that.
TEST(Form, AccessKeysAreUnderlinedOnlyWhileAltIsHeld) {
    for (const bool always : {false, true}) {
        const KeyboardCues cues(always);
        cueChanges.clear();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordCueChanges, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        TForm1 form(GetModuleHandleW(nullptr));
        const HWND bar = GetDlgItem(form.Handle(), kWidthTrackId);
        form.Preview(AltKey(bar, WM_SYSKEYDOWN));
        form.Preview(AltKey(bar, WM_SYSKEYUP));
        form.Preview(AltKey(bar, WM_SYSKEYDOWN));
        form.Preview(AltKey(bar, WM_KEYUP));  // let go after another key, as Alt+W does
        UnhookWindowsHookEx(hook);
        const WPARAM hide = MAKEWPARAM(always ? UIS_CLEAR : UIS_SET, UISF_HIDEACCEL);
        const WPARAM show = MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL);
        EXPECT_EQ(cueChanges, (std::vector<WPARAM>{hide, show, hide, show, hide})) << always;
    }
}

}  // namespace
