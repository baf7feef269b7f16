#include "DescribedControl.h"

#include <commctrl.h>
#include <oleacc.h>

#include "Library.h"
#include "Text.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;

// Declared here rather than linked: MinGW's oleacc import library takes IID_IAccessible for a function of
// oleacc.dll (see AccPropServices.h), and the window links no uuid library for the others.
constexpr GUID kUnknownId{0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kDispatchId{0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kOleWindowId{0x00000114, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kAccessibleId{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, const GUID&, void**);
using LresultFromObjectFn = LRESULT(WINAPI*)(const GUID&, WPARAM, IUnknown*);
using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);

// Loaded rather than imported, as COM is (Com.h), and kept while the process runs: an object handed out
// lives until its reader lets it go, and its code with it.
const Library& Oleacc() {
    static const Library oleacc(L"oleacc.dll");
    return oleacc;
}
const Library& Oleaut32() {
    static const Library oleaut32(L"oleaut32.dll");
    return oleaut32;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Windows' own object for the control, with the description in words. Every other question is the standard
// object's, so the control is named, valued and placed as before.
// COM's interfaces declare no destructor: the object deletes itself in Release, never through an interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class DescribedAccessible final : public IAccessible, public IOleWindow {
public:
    // Takes over the reference held on `standard`; the object is then owned by its reference count.
    static IAccessible* Make(IAccessible* standard, HWND control, DescribedControl::Describe describe) {
        return std::make_unique<DescribedAccessible>(standard, control, describe).release();
    }

    DescribedAccessible(IAccessible* standard, HWND control, DescribedControl::Describe describe)
        : standard_(standard), control_(control), describe_(describe) {}
    ~DescribedAccessible() { standard_->Release(); }
    DescribedAccessible(const DescribedAccessible&) = delete;
    DescribedAccessible& operator=(const DescribedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(const GUID& id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualGUID(id, kUnknownId) || IsEqualGUID(id, kDispatchId) || IsEqualGUID(id, kAccessibleId)) {
            *object = static_cast<IAccessible*>(this);
        } else if (IsEqualGUID(id, kOleWindowId)) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleWindow: how oleacc finds the control an object stands for (WindowFromAccessibleObject).
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // The words for the text the control holds when asked, so they can never lag behind it.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (description == nullptr) return E_POINTER;
        if (!IsSelf(child) || !IsWindow(control_)) return standard_->get_accDescription(child, description);
        const std::wstring words = text::Wide(describe_(text::WindowText(control_)));
        const auto alloc = Oleaut32().Find<SysAllocStringLenFn>("SysAllocStringLen");
        *description = alloc != nullptr ? alloc(words.data(), static_cast<UINT>(words.size())) : nullptr;
        return *description != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // IDispatch and the rest of IAccessible: the standard object's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(const GUID& id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, const GUID& id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    IAccessible* standard_;
    HWND control_;
    DescribedControl::Describe describe_;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

}  // namespace

DescribedControl::~DescribedControl() {
    Detach();
}

void DescribedControl::Attach(HWND control, Describe describe) {
    Detach();
    describe_ = describe;
    if (SetWindowSubclass(control, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        control_ = control;
}

void DescribedControl::Detach() {
    if (control_ != nullptr) RemoveWindowSubclass(control_, ControlProc, kSubclassId);
    control_ = nullptr;
    com_.reset();
}

LRESULT CALLBACK DescribedControl::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR, DWORD_PTR self) {
    auto* described = reinterpret_cast<DescribedControl*>(self);
    // The object id travels as a DWORD in lParam, which is wider.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        if (const LRESULT served = described->Serve(wParam); served > 0) return served;
    } else if (message == WM_NCDESTROY) {
        described->Detach();
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

LRESULT DescribedControl::Serve(WPARAM wParam) {
    const auto createStandard = Oleacc().Find<CreateStdAccessibleObjectFn>("CreateStdAccessibleObject");
    const auto resultFromObject = Oleacc().Find<LresultFromObjectFn>("LresultFromObject");
    if (createStandard == nullptr || resultFromObject == nullptr) return 0;
    if (com_ == nullptr) com_ = std::make_unique<Com>();
    if (!com_->Ready()) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(createStandard(control_, OBJID_CLIENT, kAccessibleId, reinterpret_cast<void**>(&standard))) ||
        standard == nullptr)
        return 0;
    IAccessible* described = DescribedAccessible::Make(standard, control_, describe_);
    // The result holds its own reference for the reader (a negative one is an error: Windows' default then).
    const LRESULT result = resultFromObject(kAccessibleId, wParam, described);
    described->Release();
    return result;
}
