#pragma once

#include <windows.h>

#include <oleauto.h>

#include <memory>
#include <string>

#include "Com.h"

// Has a screen reader say a line after a change, without moving the focus. The line goes into a static
// control that assistive technology sees (placed outside the client area, so it shows nothing) and is
// signalled once: through UI Automation's notification, where Windows has it (1709 on), with an activity id
// and "most recent" processing, so a reader that falls behind drops older lines rather than reading them
// late; elsewhere (older Windows, Wine) as a live region, marked polite through Direct Annotation, with
// EVENT_OBJECT_LIVEREGIONCHANGED, which NVDA and Narrator listen for.
//
// Lines said within one turn of the message loop are said once, with the last; a line equal to the one said
// before is not said again (a key sends its scroll code and then TB_ENDTRACK, both running the handler). A
// line said "when settled" waits until no newer one has come for a pause longer than the keyboard's delay
// before it repeats: a held key is heard once, with the value it stops at.
class Announcer {
public:
    // The private message and the timer the owner passes back to Flush(); the message in the WM_APP range,
    // which no control uses.
    static constexpr UINT kFlushMessage = WM_APP + 1;
    static constexpr UINT_PTR kSettleTimer = 1;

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
    // Queues `line` to be said once the value it tells has settled: no newer line for a pause.
    void SayWhenSettled(const std::string& line);
    // Says the queued line: the owner calls it for kFlushMessage.
    void Flush();

    [[nodiscard]] HWND Region() const { return region_; }

private:
    void MarkPolite();
    [[nodiscard]] bool RaiseUiaNotification(const std::wstring& line) const;
    void StopSettleTimer();

    std::unique_ptr<Com> com_;
    HWND owner_ = nullptr;
    HWND region_ = nullptr;
    bool politeSet_ = false;
    bool politeTried_ = false;
    bool flushPosted_ = false;
    bool settling_ = false;
    std::string pending_;
    std::string said_;
};
