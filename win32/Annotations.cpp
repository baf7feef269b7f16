#include "Annotations.h"

#include "Text.h"

Annotations::~Annotations() {
    Clear();
}

void Annotations::Start() {
    if (com_ != nullptr) return;
    com_ = std::make_unique<Com>();
    services_ = std::make_unique<accprop::Services>(*com_);
    for (const Entry& entry : entries_) Apply(entry);
}

void Annotations::Set(HWND control, const GUID& property, const std::string& text) {
    Entry* entry = nullptr;
    for (Entry& known : entries_)
        if (known.control == control && IsEqualGUID(known.property, property)) entry = &known;
    if (entry == nullptr) entry = &entries_.emplace_back(Entry{control, property, {}});
    const std::wstring wide = text::Wide(text);
    if (entry->text == wide) return;
    entry->text = wide;
    Apply(*entry);
}

void Annotations::Apply(const Entry& entry) const {
    if (services_ == nullptr || !*services_) return;
    if (FAILED((*services_)->SetHwndPropStr(entry.control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            entry.property, entry.text.c_str())))
        return;
    // A reader that holds the control's words hears that they changed.
    const DWORD event =
        IsEqualGUID(entry.property, accprop::kName) ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_DESCRIPTIONCHANGE;
    NotifyWinEvent(event, entry.control, OBJID_CLIENT, CHILDID_SELF);
}

void Annotations::Clear() {
    if (services_ != nullptr && *services_) {
        for (const Entry& entry : entries_) {
            MSAAPROPID property = entry.property;
            (*services_)->ClearHwndProps(entry.control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property,
                                         1);
        }
    }
    entries_.clear();
    services_.reset();
    com_.reset();
}
