// The Windows window program, halvrin.exe: the form, and the message loop with the dialog keys (Tab,
// Shift+Tab) on it.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>

#include "Halvrin1.h"
#include "Text.h"

namespace {

int RunMessageLoop(TForm1& form) {
    MSG message{};
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        form.Preview(message);
        if (!IsDialogMessageW(GetAncestor(message.hwnd, GA_ROOT), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        TForm1 Form1(instance);
        Form1.Show(showCommand);
        return RunMessageLoop(Form1);
    } catch (const std::exception& error) {
        // The one message of the program's own: why it could not open its window.
        const std::wstring text = L"Halvrin could not open its window: " + text::Wide(error.what());
        MessageBoxW(nullptr, text.c_str(), L"Halvrin 1.0", MB_OK | MB_ICONERROR);
        return 1;
    }
}
