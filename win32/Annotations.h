#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "AccPropServices.h"
#include "Com.h"

// Words for assistive technology beyond what Windows derives from the window itself: a control's name or
// description, set through Direct Annotation (IAccPropServices), which oleacc and UI Automation put before
// their own. COM and the service are loaded only once the window has been painted, and what was set before
// goes out then; where Direct Annotation is missing (Wine has only a stub), nothing is set and nothing fails.
class Annotations {
public:
    Annotations() = default;
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    // Loads the service and sets everything set so far.
    void Start();
    // The control's property (accprop::kName, kDescription) from now on, in UTF-8.
    void Set(HWND control, const GUID& property, const std::string& text);
    // Takes every annotation back; before the controls are destroyed.
    void Clear();

private:
    struct Entry {
        HWND control;
        GUID property;
        std::wstring text;
    };
    void Apply(const Entry& entry) const;

    std::unique_ptr<Com> com_;
    std::unique_ptr<accprop::Services> services_;
    std::vector<Entry> entries_;
};
