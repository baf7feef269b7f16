#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

#include "Library.h"

// COM on this thread while it lives, from DLLs loaded when first needed rather than imported.
class Com {
public:
    Com();
    ~Com();
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    [[nodiscard]] bool Ready() const { return initialised_; }
    HRESULT CreateInstance(const GUID& classId, const GUID& interfaceId, void** object) const;
    BSTR AllocString(const std::wstring& text) const;
    void FreeString(BSTR text) const;

private:
    Library ole32_{L"ole32.dll"};
    Library oleaut32_{L"oleaut32.dll"};
    bool initialised_ = false;
};
