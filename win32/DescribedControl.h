#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "Com.h"

// A control described to assistive technology in words made from its text, wherever oleacc reads it: the
// control answers WM_GETOBJECT with Windows' own accessible object for it (name, value, role, state and the
// rest unchanged) whose description is those words. Direct Annotation can say the same on Windows, but Wine
// has only a stub of it, and there a reader in another process would hear the control's text alone.
class DescribedControl {
public:
    // The words for the control's current text (UTF-8).
    using Describe = std::string (*)(std::string_view text);

    DescribedControl() = default;
    ~DescribedControl();
    DescribedControl(const DescribedControl&) = delete;
    DescribedControl& operator=(const DescribedControl&) = delete;

    void Attach(HWND control, Describe describe);
    // Before the control is destroyed.
    void Detach();

private:
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);
    // WM_GETOBJECT's answer for the client object, or 0 for Windows' default.
    LRESULT Serve(WPARAM wParam);

    HWND control_ = nullptr;
    Describe describe_ = nullptr;
    std::unique_ptr<Com> com_;  // from the first request on: COM hands the object to the reader's process
};
