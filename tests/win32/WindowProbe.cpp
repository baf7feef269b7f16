// Reads the running calculator window from another process, through the Windows API only, as assistive
// technology and test tools do: window texts and positions, track bar positions, the focus, the names,
// values and descriptions oleacc gives each control, and the live-region events. The program tests
// (window_test.sh) press real keys on the X display and ask this program what the window shows.
//   window_probe state            the window's state, one "key=value" line each (waits for the window)
//   window_probe listen SECONDS   prints "ready" once listening, then "live=TEXT" for each live-region event
//                                 of the window, until SECONDS pass without one
//   window_probe icons PROGRAM     the pictures of PROGRAM's icon, as WIDTHxHEIGHTxBITS, in its directory's
//   order window_probe hold COUNT [release]   Right held on the width bar: COUNT key-downs (the first and its
//                                 repeats), each posted once the window has taken the one before (as fast as
//                                 it follows, each in a turn of its own), then its key-up if "release"
// Positions are the control's rectangle in the window's client area ("rect.") and on the screen ("screen."),
// as left,top,width,height.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "ControlIds.h"
#include "Text.h"

namespace {

// MinGW's oleacc import library takes IID_IAccessible for a function of oleacc.dll, so its bytes are not the
// interface id; the id as IAccessible's declaration gives it.
constexpr GUID kAccessibleId{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct Control {
    int id;
    const char* name;
};
constexpr Control kControls[] = {
    {kLabel1Id, "Label1"},         {kThicknessBoxId, "ThicknessBox"}, {kWidthLabelId, "widthlabel"},
    {kWidthTrackId, "WidthTrack"}, {kLengthLabelId, "lengthlabel"},   {kLengthTrackId, "lengthtrack"},
    {kEdit1Id, "Edit1"},
};

HWND FindForm() {
    for (int tries = 0; tries < 200; ++tries) {
        if (HWND form = FindWindowW(kFormClassName, kFormCaption)) return form;
        Sleep(50);
    }
    std::fprintf(stderr, "window_probe: no window \"Halvrin 1.0\"\n");
    std::exit(1);
}

// WM_GETTEXT itself: GetWindowText does not ask a window of another process, it returns the caption
// Windows keeps, which for an edit or a combo box is not what it shows.
std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text::Utf8(text);
}

void Print(const char* key, const std::string& value) {
    std::printf("%s=%s\n", key, value.c_str());
}

std::string Rect(HWND form, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    if (form != nullptr) MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right - rect.left) + "," + std::to_string(rect.bottom - rect.top);
}

// What oleacc, which screen readers build on, says a control is called, holds and is described as.
void PrintAccessible(const char* name, HWND control) {
    IAccessible* accessible = nullptr;
    if (const HRESULT result = AccessibleObjectFromWindow(
            control, static_cast<DWORD>(OBJID_CLIENT), kAccessibleId, reinterpret_cast<void**>(&accessible));
        FAILED(result)) {
        Print((std::string("name.") + name).c_str(),
              "(no accessible object: " + std::to_string(result) + ")");
        return;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const auto& [key, get] :
         {std::pair{"name.", &IAccessible::get_accName}, std::pair{"value.", &IAccessible::get_accValue},
          std::pair{"description.", &IAccessible::get_accDescription}}) {
        BSTR text = nullptr;
        if (SUCCEEDED((accessible->*get)(self, &text)) && text != nullptr) {
            Print((std::string(key) + name).c_str(), text::Utf8(text));
            SysFreeString(text);
        }
    }
    accessible->Release();
}

int State() {
    HWND form = FindForm();
    RECT client{};
    GetClientRect(form, &client);
    Print("client", std::to_string(client.right) + "x" + std::to_string(client.bottom));
    Print("caption", WindowText(form));
    for (const Control& control : kControls) {
        HWND hwnd = GetDlgItem(form, control.id);
        Print((std::string("text.") + control.name).c_str(), WindowText(hwnd));
        Print((std::string("rect.") + control.name).c_str(), Rect(form, hwnd));
        Print((std::string("screen.") + control.name).c_str(), Rect(nullptr, hwnd));
        PrintAccessible(control.name, hwnd);
    }
    Print("position.WidthTrack",
          std::to_string(SendMessageW(GetDlgItem(form, kWidthTrackId), TBM_GETPOS, 0, 0)));
    Print("position.lengthtrack",
          std::to_string(SendMessageW(GetDlgItem(form, kLengthTrackId), TBM_GETPOS, 0, 0)));
    Print("selected.ThicknessBox",
          std::to_string(SendMessageW(GetDlgItem(form, kThicknessBoxId), CB_GETCURSEL, 0, 0)));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    std::string focus = "none";
    if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread) && thread.hwndFocus != nullptr) {
        // The box's edit field has the focus for the box.
        for (HWND at = thread.hwndFocus; at != nullptr && at != form; at = GetParent(at)) {
            for (const Control& control : kControls)
                if (GetDlgCtrlID(at) == control.id && GetParent(at) == form) focus = control.name;
        }
    }
    Print("focus", focus);
    return 0;
}

UINT_PTR idleTimer = 0;
UINT idleMilliseconds = 0;

void CALLBACK LiveRegionChanged(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) {
    Print("live", WindowText(hwnd));
    std::fflush(stdout);
    idleTimer = SetTimer(nullptr, idleTimer, idleMilliseconds, nullptr);  // the quiet time starts again
}

int Listen(int seconds) {
    HWND form = FindForm();
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                                         nullptr, LiveRegionChanged, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        std::fprintf(stderr, "window_probe: SetWinEventHook failed (%lu)\n", GetLastError());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Out-of-context events arrive as messages to this thread.
    idleMilliseconds = static_cast<UINT>(seconds) * 1000U;
    idleTimer = SetTimer(nullptr, 0, idleMilliseconds, nullptr);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == idleTimer) break;
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

int Hold(int count, bool release) {
    HWND bar = GetDlgItem(FindForm(), kWidthTrackId);
    const auto last =
        std::min(SendMessageW(bar, TBM_GETPOS, 0, 0) + count, SendMessageW(bar, TBM_GETRANGEMAX, 0, 0));
    const UINT scan = MapVirtualKeyW(VK_RIGHT, MAPVK_VK_TO_VSC);
    const LPARAM key = 1 | (static_cast<LPARAM>(scan) << 16);
    // All steps queued at once: a thread takes posted messages before any timer's, so the window's pause
    // timer cannot fire between two of them however slowly this machine runs, as with a real held key,
    // whose repeats come faster than the pause.
    for (int i = 0; i < count; ++i) {
        // Bit 30: the key was down before, as in every repeat.
        PostMessageW(bar, WM_KEYDOWN, VK_RIGHT, key | (i > 0 ? (1L << 30) : 0));
    }
    if (release) PostMessageW(bar, WM_KEYUP, VK_RIGHT, key | (1L << 30) | (static_cast<LPARAM>(1) << 31));
    // Back once the window has taken the steps.
    for (int tries = 0; tries < 5000 && SendMessageW(bar, TBM_GETPOS, 0, 0) != last; ++tries)
        Sleep(1);
    return 0;
}

#pragma pack(push, 2)
struct IconGroupEntry {  // GRPICONDIRENTRY, which no Windows header declares
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

int Icons(const char* program) {
    HMODULE module = LoadLibraryExW(text::Wide(program).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC found = module != nullptr ? FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)) : nullptr;
    const auto* group =
        found != nullptr ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    if (group == nullptr) {
        std::fprintf(stderr, "window_probe: no icon MAINICON in %s\n", program);
        return 1;
    }
    WORD count = 0;
    std::memcpy(&count, group + 4, sizeof count);
    std::string sizes;
    for (WORD i = 0; i < count; ++i) {
        IconGroupEntry entry{};
        std::memcpy(&entry, group + 6 + i * sizeof entry, sizeof entry);
        const int width = entry.width == 0 ? 256 : entry.width;
        const int height = entry.height == 0 ? 256 : entry.height;
        char size[32];
        std::snprintf(size, sizeof size, "%s%dx%dx%d", i > 0 ? " " : "", width, height, entry.bits);
        sizes += size;
    }
    Print("icons", sizes);
    FreeLibrary(module);
    return 0;
}

// Sees the window in its own pixels: Windows (and Wine since 9) scales what a program that is not aware of
// the resolution reads of other windows, so a 333-pixel-wide client area at 144 dpi would read as 222.
void BecomeDpiAware() {
    using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto set = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set == nullptr || !set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) SetProcessDPIAware();
}

}  // namespace

int main(int argc, char* argv[]) {
    BecomeDpiAware();
    const std::string command = argc > 1 ? argv[1] : "";
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (command == "state") return State();
    if (command == "listen" && argc > 2) return Listen(std::atoi(argv[2]));
    if (command == "icons" && argc > 2) return Icons(argv[2]);
    if (command == "hold" && argc > 2)
        return Hold(std::atoi(argv[2]), argc > 3 && std::string(argv[3]) == "release");
    std::fprintf(stderr, "usage: window_probe state | listen SECONDS | hold COUNT [release]\n");
    return 2;
}
