// The form in this process, for what cannot be done to it from outside: Wine sends no WM_DPICHANGED (its
// resolution is one for the whole desktop), so the message is sent here as Windows would send it when the
// window moves to a monitor of another resolution. Needs a display (scripts/windows-test.sh gives it one).
#include <windows.h>

#include <commctrl.h>

#include <stdexcept>
#include <string>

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

}  // namespace
