#include "Announcer.h"

#include <oleacc.h>
#include <oleauto.h>

#include "AccPropServices.h"
#include "Library.h"
#include "Text.h"

namespace {

// Neither is in MinGW's headers: the UI Automation property that Direct Annotation sets on a live region,
// and its value for "say it when the user is idle".
constexpr GUID kLiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// UiaRaiseNotificationEvent (Windows 10 1709) and what it takes, declared here as it is looked up at run
// time; Wine's uiautomationcore has no such export. The provider is an IRawElementProviderSimple, held here
// through its IUnknown.
using UiaHostProviderFromHwndFn = HRESULT(WINAPI*)(HWND, IUnknown**);
using UiaRaiseNotificationEventFn = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingMostRecent = 3;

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
    if (politeTried_) return;
    politeTried_ = true;
    if (const accprop::Services services(*com_); services) {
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
        if (const accprop::Services services(*com_); services) {
            MSAAPROPID property = kLiveSettingProperty;
            services->ClearHwndProps(region_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
        }
    }
    StopSettleTimer();
    politeSet_ = false;
    politeTried_ = false;
    region_ = nullptr;
    com_.reset();
}

void Announcer::Say(const std::string& line) {
    if (region_ == nullptr || !IsWindowVisible(owner_)) return;
    StopSettleTimer();
    pending_ = line;
    if (!flushPosted_) flushPosted_ = PostMessageW(owner_, kFlushMessage, 0, 0) != FALSE;
}

void Announcer::SayWhenSettled(const std::string& line) {
    if (region_ == nullptr || !IsWindowVisible(owner_)) return;
    pending_ = line;
    // Longer than a held key waits before it repeats (250 to 1000 ms, the user's setting), so its first
    // repeat comes before the line goes out; each newer line starts the pause again.
    int delay = 1;
    SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    const UINT pause = static_cast<UINT>(250 * (delay + 1) + 150);
    settling_ = SetTimer(owner_, kSettleTimer, pause, nullptr) != 0;
    if (!settling_) Say(line);
}

void Announcer::StopSettleTimer() {
    if (settling_) KillTimer(owner_, kSettleTimer);
    settling_ = false;
}

void Announcer::Flush() {
    flushPosted_ = false;
    StopSettleTimer();
    if (region_ == nullptr || pending_ == said_) return;
    said_ = pending_;
    const std::wstring line = text::Wide(said_);
    // The text first, then the event: a screen reader reads the text when the event reaches it.
    SetWindowTextW(region_, line.c_str());
    if (com_ == nullptr) com_ = std::make_unique<Com>();
    if (RaiseUiaNotification(line)) return;
    MarkPolite();
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, region_, OBJID_CLIENT, CHILDID_SELF);
}

bool Announcer::RaiseUiaNotification(const std::wstring& line) const {
    static const Library uia(L"uiautomationcore.dll");
    const auto hostProvider = uia.Find<UiaHostProviderFromHwndFn>("UiaHostProviderFromHwnd");
    const auto raise = uia.Find<UiaRaiseNotificationEventFn>("UiaRaiseNotificationEvent");
    if (hostProvider == nullptr || raise == nullptr || !com_->Ready()) return false;
    IUnknown* provider = nullptr;
    if (FAILED(hostProvider(region_, &provider)) || provider == nullptr) return false;
    const Bstr text(*com_, line);
    const Bstr activity(*com_, L"Halvrin.Result");
    const HRESULT raised = raise(provider, kNotificationKindOther, kNotificationProcessingMostRecent,
                                 text.get(), activity.get());
    provider->Release();
    return SUCCEEDED(raised);
}
