#include "Announcer.h"

#include <oleacc.h>
#include <oleauto.h>

#include "Library.h"
#include "Text.h"

namespace {

// Neither is in MinGW's headers: the UI Automation property that Direct Annotation sets on a live region,
// and its value for "say it when the user is idle".
constexpr GUID kLiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// Direct Annotation's class and interface. MinGW's oleacc import library takes its ids for functions of
// oleacc.dll, whose bytes are not the ids: these are the ones the interface is declared with.
constexpr GUID kAccPropServicesClass{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

// UiaRaiseNotificationEvent (Windows 10 1709) and what it takes, declared here as it is looked up at run
// time; Wine's uiautomationcore has no such export. The provider is an IRawElementProviderSimple, held here
// through its IUnknown.
using UiaHostProviderFromHwndFn = HRESULT(WINAPI*)(HWND, IUnknown**);
using UiaRaiseNotificationEventFn = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingMostRecent = 3;

// Direct Annotation's service, released on leaving scope.
class PropertyServices {
public:
    explicit PropertyServices(const Com& com) {
        if (!com.Ready() || FAILED(com.CreateInstance(kAccPropServicesClass, kAccPropServicesInterface,
                                                      reinterpret_cast<void**>(&services_))))
            services_ = nullptr;
    }
    ~PropertyServices() {
        if (services_ != nullptr) services_->Release();
    }
    PropertyServices(const PropertyServices&) = delete;
    PropertyServices& operator=(const PropertyServices&) = delete;

    IAccPropServices* operator->() const { return services_; }
    explicit operator bool() const { return services_ != nullptr; }

private:
    IAccPropServices* services_ = nullptr;
};

// A BSTR freed on leaving scope.
class Bstr {
public:
    Bstr(const Com& com, const std::wstring& text) : com_(com), bstr_(com.AllocString(text)) {}
    ~Bstr() { com_.FreeString(bstr_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    [[nodiscard]] BSTR get() const { return bstr_; }

private:
    const Com& com_;
    BSTR bstr_;
};

}  // namespace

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

Announcer::~Announcer() {
    Destroy();
}

void Announcer::Create(HWND owner, int id) {
    owner_ = owner;
    // Visible to assistive technology, which skips hidden objects, but outside the client area: it paints
    // nothing, not even when the window is maximised.
    region_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, -32000, 0, 1,
                              1, owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// Marked polite before its first line goes out: Narrator reads the setting when the event reaches it.
void Announcer::MarkPolite() {
    if (com_ != nullptr) return;
    com_ = std::make_unique<Com>();
    if (const PropertyServices services(*com_); services) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        // E_NOTIMPL on Wine: no live setting there, and the UI Automation notification speaks as well.
        politeSet_ = SUCCEEDED(services->SetHwndProp(region_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                     kLiveSettingProperty, polite));
    }
}

void Announcer::Destroy() {
    if (region_ != nullptr && politeSet_ && com_ != nullptr) {
        if (const PropertyServices services(*com_); services) {
            MSAAPROPID property = kLiveSettingProperty;
            services->ClearHwndProps(region_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
        }
    }
    politeSet_ = false;
    region_ = nullptr;
    com_.reset();
}

void Announcer::Say(const std::string& line) {
    if (region_ == nullptr || !IsWindowVisible(owner_)) return;
    pending_ = line;
    if (!flushPosted_) flushPosted_ = PostMessageW(owner_, kFlushMessage, 0, 0) != FALSE;
}

void Announcer::Flush() {
    flushPosted_ = false;
    if (region_ == nullptr || pending_ == said_) return;
    said_ = pending_;
    MarkPolite();
    const std::wstring line = text::Wide(said_);
    // The text first, then the event: a screen reader reads the text when the event reaches it.
    SetWindowTextW(region_, line.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, region_, OBJID_CLIENT, CHILDID_SELF);
    if (!politeSet_) RaiseUiaNotification(line);
}

void Announcer::RaiseUiaNotification(const std::wstring& line) const {
    static const Library uia(L"uiautomationcore.dll");
    const auto hostProvider = uia.Find<UiaHostProviderFromHwndFn>("UiaHostProviderFromHwnd");
    const auto raise = uia.Find<UiaRaiseNotificationEventFn>("UiaRaiseNotificationEvent");
    if (hostProvider == nullptr || raise == nullptr) return;
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider(region_, &provider)) || provider == nullptr) return;
    const Bstr text(*com_, line);
    const Bstr activity(*com_, L"Halvrin.Result");
    raise(provider, kNotificationKindOther, kNotificationProcessingMostRecent, text.get(), activity.get());
    provider->Release();
}
