#include "Com.h"

Com::Com() {
    // Loaded rather than imported: under Wine, loading COM is a good part of a start, and it is only needed
    // once there is something to say.
    using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
    if (const auto initialise = ole32_.Find<CoInitializeExFn>("CoInitializeEx"))
        initialised_ = SUCCEEDED(initialise(nullptr, COINIT_APARTMENTTHREADED));
}

Com::~Com() {
    using CoUninitializeFn = void(WINAPI*)();
    if (const auto uninitialise = ole32_.Find<CoUninitializeFn>("CoUninitialize");
        initialised_ && uninitialise)
        uninitialise();
}

HRESULT Com::CreateInstance(const GUID& classId, const GUID& interfaceId, void** object) const {
    using CoCreateInstanceFn = HRESULT(WINAPI*)(const GUID&, IUnknown*, DWORD, const GUID&, void**);
    const auto create = ole32_.Find<CoCreateInstanceFn>("CoCreateInstance");
    return create != nullptr ? create(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object)
                             : E_NOTIMPL;
}

BSTR Com::AllocString(const std::wstring& text) const {
    using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);
    const auto alloc = oleaut32_.Find<SysAllocStringLenFn>("SysAllocStringLen");
    return alloc != nullptr ? alloc(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

void Com::FreeString(BSTR text) const {
    using SysFreeStringFn = void(WINAPI*)(BSTR);
    if (const auto free = oleaut32_.Find<SysFreeStringFn>("SysFreeString");
        free != nullptr && text != nullptr)
        free(text);
}
