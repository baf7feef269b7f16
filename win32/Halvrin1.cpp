#include "Halvrin1.h"

#include <commctrl.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "ControlIds.h"
#include "Dpi.h"
#include "SpokenText.h"
#include "Text.h"
#include "TraceCalc.h"
#include "UserLocale.h"

namespace {

// The layout at 96 dpi, in client pixels; every figure is scaled to the window's resolution.
struct Place {
    int left;
    int top;
    int width;
    int height;
};
constexpr SIZE kClientSize{222, 158};
constexpr POINT kDesignedPosition{192, 107};
constexpr Place kLabel1{8, 6, 82, 13};
constexpr Place kWidthLabel{8, 64, 47, 13};
constexpr Place kLengthLabel{8, 112, 51, 13};
constexpr Place kThicknessBox{104, 0, 113, 21};
constexpr Place kWidthTrack{0, 32, 225, 33};  // 3 pixels past the client area's right edge, as designed
constexpr Place kLengthTrack{0, 80, 225, 33};
constexpr Place kEdit1{8, 128, 209, 21};
constexpr int kItemHeight = 13;
constexpr int kDropDownRows = 8;
constexpr int kThumbLength = 20;
constexpr int kFontPoints = 8;
// Far longer than any entry, which is all the box can ever match (the Qt window caps it alike).
constexpr int kThicknessTextMaxLength = 64;

// Private messages, in the WM_APP range after the announcer's.
// What the first frame can do without: the icons, and the live region (nothing is said before a change).
constexpr UINT kAfterFirstPaintMessage = Announcer::kFlushMessage + 1;

constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;  // fixed size

// Windows' own words for the last error, and its code in hex whatever they are (FormatMessage may have none).
[[noreturn]] void ThrowLastError(const char* what) {
    const DWORD code = GetLastError();  // before any other call can change it
    wchar_t* words = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::string message = std::string(what) + " failed";
    if (length > 0 && words != nullptr) {
        std::wstring_view trimmed(words, length);
        while (!trimmed.empty() &&
               (trimmed.back() == L'\r' || trimmed.back() == L'\n' || trimmed.back() == L' '))
            trimmed.remove_suffix(1);
        message += ": " + text::Utf8(trimmed);
    }
    if (words != nullptr) LocalFree(words);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", code);
    throw std::runtime_error(message + " (" + hex + ")");
}

HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                 DWORD exStyle = 0, const RECT& place = {}) {
    HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (control == nullptr) ThrowLastError("CreateWindowExW (a control)");
    return control;
}

void MoveControl(HWND control, const Place& place, UINT dpi) {
    SetWindowPos(control, nullptr, dpi::Scaled(place.left, dpi), dpi::Scaled(place.top, dpi),
                 dpi::Scaled(place.width, dpi), dpi::Scaled(place.height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The size of the control's text in its font as a label draws it, the access key's "&" taking no room: a
// label is as large as its text, never cut.
SIZE TextExtent(HWND control) {
    const std::wstring text = text::Wide(text::WindowText(control));
    SIZE size{0, 0};
    if (HDC dc = GetDC(control)) {
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        RECT bounds{};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
        size = SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
        if (text.empty()) {
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            size.cy = metrics.tmHeight;
        }
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
    }
    return size;
}

// A label's text with its first letter as the access key, which Alt and that letter move to the control
// after it; underlined only while the keyboard's cues are shown.
std::wstring WithAccessKey(const std::string& text) {
    return L"&" + text::Wide(text);
}

// Whether the user asked Windows to underline access keys always, rather than only while Alt is held.
bool AccessKeysAlwaysShown() {
    BOOL shown = FALSE;
    return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &shown, 0) != FALSE && shown != FALSE;
}

// The 8-point face the window was drawn in, "MS Sans Serif", is a bitmap font on Windows that does not
// scale; Microsoft Sans Serif is its outline cut, with the same metrics, on every Windows since 2000.
UniqueFont WindowFont(UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(kFontPoints, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE);
    return UniqueFont(CreateFontIndirectW(&font));
}

// The program's icon at a size, scaled down from the largest picture rather than up from the smallest.
UniqueIcon ProgramIcon(HINSTANCE instance, int size) {
    using LoadIconWithScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    HICON icon = nullptr;
    // Common controls 6 has it (the manifest asks for that version); looked up in the module loaded for it.
    if (HMODULE comctl = GetModuleHandleW(L"comctl32.dll")) {
        const auto load = reinterpret_cast<LoadIconWithScaleDownFn>(
            reinterpret_cast<void*>(GetProcAddress(comctl, "LoadIconWithScaleDown")));
        if (load != nullptr && FAILED(load(instance, L"MAINICON", size, size, &icon))) icon = nullptr;
    }
    if (icon == nullptr)
        icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    return UniqueIcon(icon);
}

// The box's place with its list dropped down, which is what its window is given.
RECT DroppedBoxPlace(UINT dpi) {
    const int top = dpi::Scaled(kThicknessBox.top, dpi);
    return RECT{dpi::Scaled(kThicknessBox.left, dpi), top,
                dpi::Scaled(kThicknessBox.left + kThicknessBox.width, dpi),
                top + dpi::Scaled(kThicknessBox.height, dpi) + kDropDownRows * dpi::Scaled(kItemHeight, dpi) +
                    dpi::Scaled(2, dpi)};
}

// The window's outer size for the designed client area at a resolution.
SIZE SizeForDpi(UINT dpi) {
    return dpi::WindowSizeForClient(SIZE{dpi::Scaled(kClientSize.cx, dpi), dpi::Scaled(kClientSize.cy, dpi)},
                                    kStyle, 0, dpi);
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));      // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);  // clBtnFace
    windowClass.lpszClassName = kFormClassName;
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError("RegisterClassExW");

    // Created where it was designed, sized for the system's resolution; once Windows has placed it on its
    // monitor, sized again for that monitor's if it differs (no resolution message comes with creation).
    const UINT dpi = dpi::ForSystem();
    const SIZE size = SizeForDpi(dpi);
    window_ = CreateWindowExW(0, kFormClassName, kFormCaption, kStyle, dpi::Scaled(kDesignedPosition.x, dpi),
                              dpi::Scaled(kDesignedPosition.y, dpi), size.cx, size.cy, nullptr, nullptr,
                              instance, this);
    if (window_ == nullptr) ThrowLastError("CreateWindowExW (the window)");
    if (const UINT monitor = dpi::ForWindow(window_); monitor != dpi) {
        const SIZE resized = SizeForDpi(monitor);
        SetWindowPos(window_, nullptr, 0, 0, resized.cx, resized.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    separator_ = UserDecimalSeparator();
    dpi_ = dpi::ForWindow(window_);
    try {
        CreateControls();
        ApplyDpi(dpi_);
        FormCreate();
        ShowAccessKeys(false);
    } catch (...) {
        // No destructor runs for a constructor that throws: the window goes now, unbound first, so that the
        // messages its destruction sends, and any a message box pumps afterwards, never reach this object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(std::exchange(window_, nullptr));
        throw;
    }
}

TForm1::~TForm1() {
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

// The icons follow the first paint: under X, setting them converts and sends every size before the window
// can be mapped (the Qt window does the same).
void TForm1::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(ThicknessBox);
    PostMessageW(window_, kAfterFirstPaintMessage, 0, 0);
}

// Each label is created right before the control it names, so that assistive technology names each control
// by it; the tab order is the creation order: box, width, length, result.
void TForm1::CreateControls() {
    Label1 = CreateChild(window_, L"STATIC", L"", WS_VISIBLE | SS_LEFT, kLabel1Id);
    SetWindowTextW(Label1, WithAccessKey("Copper thickness").c_str());
    // Made where it stays: each move of the box moves its list too, a window of its own, which under X
    // is a window on the display to be configured.
    ThicknessBox = CreateChild(window_, L"COMBOBOX", L"",
                               WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                               kThicknessBoxId, 0, DroppedBoxPlace(dpi_));
    boxPlacedAtDpi_ = dpi_;
    SetWindowTextW(ThicknessBox, L"Thickness");
    SendMessageW(ThicknessBox, CB_LIMITTEXT, kThicknessTextMaxLength, 0);
    SendMessageW(ThicknessBox, CB_SETMINVISIBLE, kDropDownRows, 0);
    typeAhead_.Attach(ThicknessBox, trace::ThicknessTexts());

    const auto track = [this](int id, const trace::SliderRange& range, int position, int tick) {
        HWND bar = CreateChild(
            window_, TRACKBAR_CLASSW, L"",
            WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | TBS_FIXEDLENGTH, id);
        SendMessageW(bar, TBM_SETRANGEMIN, FALSE, range.First);
        SendMessageW(bar, TBM_SETRANGEMAX, FALSE, range.Last);
        SendMessageW(bar, TBM_SETTICFREQ, static_cast<WPARAM>(tick), 0);
        SendMessageW(bar, TBM_SETLINESIZE, 0, 1);
        SendMessageW(bar, TBM_SETPAGESIZE, 0, 2);
        SendMessageW(bar, TBM_SETPOS, TRUE, position);
        return bar;
    };
    widthlabel = CreateChild(window_, L"STATIC", L"widthlabel", WS_VISIBLE | SS_LEFT, kWidthLabelId);
    WidthTrack = track(kWidthTrackId, trace::kWidthMilRange, 20, 4);
    lengthlabel = CreateChild(window_, L"STATIC", L"lengthlabel", WS_VISIBLE | SS_LEFT, kLengthLabelId);
    lengthtrack = track(kLengthTrackId, trace::kLengthMmRange, 50, 5);

    // Never shown: the result field has no visible label, and would otherwise be named by the length's.
    resultName_ = CreateChild(window_, L"STATIC", L"Resistance", SS_LEFT | SS_NOPREFIX, kResultNameId);
    Edit1 = CreateChild(window_, L"EDIT", L"Edit1", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY,
                        kEdit1Id, WS_EX_CLIENTEDGE);
    resultWords_.Attach(Edit1, trace::SpokenResistanceLine);
}

void TForm1::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    // The new font reaches every control before the old one is deleted.
    UniqueFont font = WindowFont(dpi);
    const HFONT shown = font ? font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
    font_ = std::move(font);

    if (iconsShown_) ShowIcons();
    PlaceControls();
    InvalidateRect(window_, nullptr, TRUE);
}

// The icons at the window's resolution, replacing (and then freeing) the ones it had.
void TForm1::ShowIcons() {
    iconsShown_ = true;
    UniqueIcon big = ProgramIcon(instance_, dpi::SystemMetric(SM_CXICON, dpi_));
    UniqueIcon small = ProgramIcon(instance_, dpi::SystemMetric(SM_CXSMICON, dpi_));
    if (big) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    if (small) SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

void TForm1::PlaceControls() {
    for (HWND label : {Label1, widthlabel, lengthlabel})
        PlaceLabel(label);

    // The box's height follows its selection field: set that so the closed box is as high as designed. The
    // height given to the window is that of the box with its list dropped down. Each size the box takes
    // moves its list too, so it is moved only for a new resolution and its field set at most twice. (Its
    // dropped rectangle cannot tell whether it is in place: Wine leaves the field out of it.)
    const int boxHeight = dpi::Scaled(kThicknessBox.height, dpi_);
    const int itemHeight = dpi::Scaled(kItemHeight, dpi_);
    SendMessageW(ThicknessBox, CB_SETITEMHEIGHT, 0, itemHeight);
    if (boxPlacedAtDpi_ != dpi_) {
        const RECT place = DroppedBoxPlace(dpi_);
        SetWindowPos(ThicknessBox, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        boxPlacedAtDpi_ = dpi_;
    }
    // Set and measured rather than computed: Windows and Wine put different borders around the field (the
    // closed box is the field and a fixed border), and Wine reports a field height other than the one set.
    SendMessageW(ThicknessBox, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
    RECT closed{};
    GetWindowRect(ThicknessBox, &closed);
    if (const int off = boxHeight - (closed.bottom - closed.top); off != 0)
        SendMessageW(ThicknessBox, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight + off);

    for (HWND bar : {WidthTrack, lengthtrack})
        SendMessageW(bar, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(dpi::Scaled(kThumbLength, dpi_)), 0);
    MoveControl(WidthTrack, kWidthTrack, dpi_);
    MoveControl(lengthtrack, kLengthTrack, dpi_);
    MoveControl(resultName_, kEdit1, dpi_);
    MoveControl(Edit1, kEdit1, dpi_);
}

// A label's text, with its access key, sized and placed.
void TForm1::ShowLabel(HWND label, const std::string& text) {
    SetWindowTextW(label, WithAccessKey(text).c_str());
    PlaceLabel(label);
}

// A track bar's name in words, as the Linux window gives it: Direct Annotation's for Windows, which would
// otherwise take the label's digits and letters, and the bar's own text, which is how Wine names a track bar
// (and which a bar never shows).
void TForm1::NameTrack(HWND track, const std::string& name) {
    text::SetText(track, name);
    annotations_.Set(track, accprop::kName, name);
}

// A label sized to its text at its place in the layout.
void TForm1::PlaceLabel(HWND label) {
    const Place& place = label == Label1 ? kLabel1 : label == widthlabel ? kWidthLabel : kLengthLabel;
    const SIZE extent = TextExtent(label);
    SetWindowPos(label, nullptr, dpi::Scaled(place.left, dpi_), dpi::Scaled(place.top, dpi_), extent.cx,
                 extent.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

// The access keys underlined while Alt is held, as Windows shows them, or always where the user asked for
// that; every control is told and redraws.
void TForm1::ShowAccessKeys(bool altHeld) {
    const bool shown = altHeld || AccessKeysAlwaysShown();
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEACCEL), 0);
}

// Alt pressed and let go, wherever the focus is: its keys reach the focused control, not the window.
void TForm1::Preview(const MSG& message) {
    if (message.wParam != VK_MENU || window_ == nullptr || GetAncestor(message.hwnd, GA_ROOT) != window_)
        return;
    if (message.message == WM_SYSKEYDOWN) ShowAccessKeys(true);
    if (message.message == WM_SYSKEYUP || message.message == WM_KEYUP) ShowAccessKeys(false);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Nothing may unwind through Windows' own frames; a handler that cannot complete leaves the window as it
    // was.
    try {
        return form->OnMessage(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == ThicknessBox && ThicknessBox != nullptr)
                ThicknessBoxCommand(HIWORD(wParam));
            return 0;  // Enter and Esc (IDOK, IDCANCEL from the dialog keys) do nothing, as in the designed
                       // form
        case WM_HSCROLL:
            TrackScrolled(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            return StaticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DPICHANGED: {
            // Can come before the controls exist (a window made on one monitor and moved); they are then
            // made at the window's resolution anyway.
            if (Edit1 != nullptr) ApplyDpi(LOWORD(wParam));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                         suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SETTINGCHANGE:
            // The user changed the regional settings: the numbers shown take the new separator at once.
            if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
                ShowSeparator(UserDecimalSeparator());
            break;
        case WM_SYSCOLORCHANGE:
            // Common controls draw with colours they cache: tell them, so a high-contrast scheme reaches
            // them.
            for (HWND bar : {WidthTrack, lengthtrack})
                SendMessageW(bar, WM_SYSCOLORCHANGE, wParam, lParam);
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        case WM_NEXTDLGCTL:
            // What the dialog keys ask for an access key (a label's: the control after it) on a window that
            // is not a dialog.
            MoveFocus(wParam, LOWORD(lParam) != 0);
            return 0;
        case WM_ACTIVATE:
            // The focus comes back to the control that had it when the window is activated again.
            if (LOWORD(wParam) == WA_INACTIVE) {
                ShowAccessKeys(false);  // Alt let go in another window
                lastFocus_ = GetFocus();
            } else if (lastFocus_ != nullptr && IsChild(window_, lastFocus_)) {
                SetFocus(lastFocus_);
                return 0;
            }
            break;
        case kAfterFirstPaintMessage:
            ShowIcons();
            announcer_.Create(window_, kAnnouncementId);
            annotations_.Start();
            return 0;
        case Announcer::kFlushMessage:
            announcer_.Flush();
            return 0;
        case WM_TIMER:
            if (wParam != Announcer::kSettleTimer) break;
            announcer_.Flush();
            return 0;
        case WM_DESTROY:
            announcer_.Destroy();
            annotations_.Clear();
            resultWords_.Detach();
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Labels and track bars in clBtnText on the form's clBtnFace; the read-only result in clWindowText on
// clWindow, as an edit field is. Each text in the colour made for its background: a contrast scheme may set
// button text and window text apart (white on a black face, black on a white field).
LRESULT TForm1::StaticColours(HDC dc, HWND control) const {
    const bool field = control == Edit1;
    const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// The box's change: typed text (completed where it begins an entry) or an entry picked from the list.
void TForm1::ThicknessBoxCommand(WORD code) {
    if (code == CBN_EDITCHANGE) {
        typeAhead_.EditChanged();
    } else if (code == CBN_SELCHANGE) {
        // The edit field still shows the entry before; it shows the picked one from here on.
        const LRESULT picked = SendMessageW(ThicknessBox, CB_GETCURSEL, 0, 0);
        if (picked >= 0) SendMessageW(ThicknessBox, CB_SETCURSEL, static_cast<WPARAM>(picked), 0);
    } else {
        return;
    }
    ThicknessBoxChange();
    announcer_.Say(trace::SpokenChange(trace::SpokenThickness(typeAhead_.NamedEntry()), ThicknessMm, WidthMil,
                                       LengthMm, separator_));
}

// Every scroll notification runs the handler, also one that leaves the position where it was. What is heard
// follows no step of a drag or of a held key (the bar's own value is heard then): it comes when the thumb or
// the key is let go (TB_ENDTRACK), or once the value has settled where nothing is let go.
void TForm1::TrackScrolled(HWND track, WORD code) {
    if (track == nullptr) return;
    std::string heard;
    if (track == WidthTrack) {
        WidthTrackChange();
        heard = trace::SpokenWidth(WidthMil, separator_);
    } else if (track == lengthtrack) {
        lengthtrackChange();
        heard = trace::SpokenLength(LengthMm);
    } else {
        return;
    }
    if (code == TB_THUMBTRACK) return;
    const std::string line = trace::SpokenChange(heard, ThicknessMm, WidthMil, LengthMm, separator_);
    if (code == TB_ENDTRACK)
        announcer_.Say(line);
    else
        announcer_.SayWhenSettled(line);
}

// WM_NEXTDLGCTL: to the control given, or to the next (previous) tab stop from the focus; a field's text
// selected, as Tab leaves it.
void TForm1::MoveFocus(WPARAM target, bool isControl) {
    HWND to = isControl ? reinterpret_cast<HWND>(target)
                        : GetNextDlgTabItem(window_, GetFocus(), target != 0 ? TRUE : FALSE);
    if (to == nullptr || !IsChild(window_, to)) return;
    SetFocus(to);
    if (SendMessageW(to, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(to, EM_SETSEL, 0, -1);
    if (to == ThicknessBox) SendMessageW(ThicknessBox, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void TForm1::ShowSeparator(const std::string& separator) {
    if (separator == separator_) return;
    separator_ = separator;
    ShowLabel(widthlabel, trace::WidthText(WidthMil, separator_));
    NameTrack(WidthTrack, trace::WidthTrackName(WidthMil, separator_));
    UpdateResistance();
}

void TForm1::FormCreate() {
    for (const std::string_view entry : trace::ThicknessTexts())
        SendMessageW(ThicknessBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Wide(entry).c_str()));
    SendMessageW(ThicknessBox, CB_SETCURSEL, 0, 0);  // sends no CBN_SELCHANGE
    // What each control is for, heard after its name, as in the Linux window.
    annotations_.Set(ThicknessBox, accprop::kDescription, std::string(trace::kThicknessBoxDescription));
    annotations_.Set(WidthTrack, accprop::kDescription, std::string(trace::kWidthTrackDescription));
    annotations_.Set(lengthtrack, accprop::kDescription, std::string(trace::kLengthTrackDescription));

    ThicknessMm = trace::kStartThicknessMm;
    WidthMil = trace::kStartWidthMil;
    LengthMm = trace::kStartLengthMm;

    ThicknessBoxChange();
    WidthTrackChange();
    lengthtrackChange();
}

// The entry the box's text names, in any case, as in the Qt window; other text keeps the thickness.
void TForm1::ThicknessBoxChange() {
    if (const auto thickness = trace::ThicknessForIndex(typeAhead_.NamedEntry())) ThicknessMm = *thickness;
    UpdateResistance();
}

void TForm1::WidthTrackChange() {
    WidthMil = static_cast<float>(SendMessageW(WidthTrack, TBM_GETPOS, 0, 0));
    ShowLabel(widthlabel, trace::WidthText(WidthMil, separator_));
    NameTrack(WidthTrack, trace::WidthTrackName(WidthMil, separator_));
    UpdateResistance();
}

void TForm1::lengthtrackChange() {
    LengthMm = static_cast<float>(SendMessageW(lengthtrack, TBM_GETPOS, 0, 0));
    ShowLabel(lengthlabel, trace::LengthText(LengthMm));
    NameTrack(lengthtrack, trace::LengthTrackName(LengthMm));
    UpdateResistance();
}

// The line shown, and in words as its description: Windows reads the field's name and the line as shown.
// The field's own object gives the words to oleacc (resultWords_); Direct Annotation gives them to the rest of
// Windows' assistive technology, which may build on other than oleacc.
void TForm1::UpdateResistance() {
    const float resistance = trace::Resistance(ThicknessMm, WidthMil, LengthMm);
    text::SetText(Edit1, trace::ResistanceLine(resistance, separator_));
    annotations_.Set(Edit1, accprop::kDescription, trace::SpokenResistance(resistance, separator_));
}
