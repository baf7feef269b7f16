#pragma once

#include <windows.h>

#include <oleauto.h>

#include <memory>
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

// Has a screen reader say a line after a change, without moving the focus. The line goes into a live region:
// a static control that assistive technology sees (placed outside the client area, so it shows nothing),
// marked polite through Direct Annotation and signalled with EVENT_OBJECT_LIVEREGIONCHANGED, which NVDA and
// Narrator listen for. Narrator ignores a live region without its live setting: where Direct Annotation is
// missing (Wine has it only as a stub), UI Automation's notification event, where it exists, carries the line
// as well. Where both work, only the live region speaks, so each change is heard once.
//
// Lines said within one turn of the message loop are said once, with the last; a line equal to the one said
// before is not said again (a key sends its scroll code and then TB_ENDTRACK, both running the handler).
class Announcer {
public:
    // The private message the owner passes back to Flush(); in the WM_APP range, which no control uses.
    static constexpr UINT kFlushMessage = WM_APP + 1;

    Announcer() = default;
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // Creates the live region as the last child of `owner` (after every labelled control, so it names none).
    void Create(HWND owner, int id);
    // Takes the line down from assistive technology; before the owner's children are destroyed.
    void Destroy();

    // Queues `line` (UTF-8) to be said once the current message has been handled; nothing while the owner
    // is hidden, as during start-up.
    void Say(const std::string& line);
    // Says the queued line: the owner calls it for kFlushMessage.
    void Flush();

    [[nodiscard]] HWND Region() const { return region_; }

private:
    void MarkPolite();
    void RaiseUiaNotification(const std::wstring& line) const;

    std::unique_ptr<Com> com_;
    HWND owner_ = nullptr;
    HWND region_ = nullptr;
    bool politeSet_ = false;
    bool flushPosted_ = false;
    std::string pending_;
    std::string said_;
};
