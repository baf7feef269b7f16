#pragma once

#include <windows.h>

#include <string>

#include "Annotations.h"
#include "Announcer.h"
#include "ComboTypeAhead.h"
#include "DescribedControl.h"
#include "Handles.h"

// The calculator's only window on the Win32 common controls: a copper weight, two track bars and the
// resistance they give. The same form as the Qt window's, over the same trace model.
class TForm1 {
public:
    // Creates the window at its designed place and size for the monitor's resolution, with its controls,
    // and runs FormCreate; the window is not shown yet. Throws std::runtime_error, with Windows' words and
    // the error code, when Windows refuses.
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window and gives the thickness box the focus.
    void Show(int showCommand);
    [[nodiscard]] HWND Handle() const { return window_; }
    // Sees each message of the loop before the dialog keys take it: Alt held shows the access keys.
    void Preview(const MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    // Font, icons, positions and sizes for a resolution.
    void ApplyDpi(UINT dpi);
    void PlaceControls();
    void ShowIcons();
    void ShowLabel(HWND label, const std::string& text);
    void PlaceLabel(HWND label);
    void NameTrack(HWND track, const std::string& name);
    void ShowAccessKeys(bool altHeld);
    void MoveFocus(WPARAM target, bool isControl);
    void ThicknessBoxCommand(WORD code);
    void TrackScrolled(HWND track, WORD code);
    LRESULT StaticColours(HDC dc, HWND control) const;
    void ShowSeparator(const std::string& separator);

    void FormCreate();
    void ThicknessBoxChange();
    void WidthTrackChange();
    void lengthtrackChange();
    void UpdateResistance();

    // The controls, named and declared as in the form's layout.
    HWND ThicknessBox = nullptr;
    HWND Label1 = nullptr;
    HWND WidthTrack = nullptr;
    HWND lengthtrack = nullptr;
    HWND widthlabel = nullptr;
    HWND lengthlabel = nullptr;
    HWND Edit1 = nullptr;

    float ThicknessMm = 0;
    float WidthMil = 0;
    float LengthMm = 0;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND resultName_ = nullptr;  // the hidden label that names Edit1 for assistive technology
    HWND lastFocus_ = nullptr;
    UINT dpi_ = 0;
    UINT boxPlacedAtDpi_ = 0;      // the resolution the box's place was last worked out for
    std::string separator_ = ".";  // the user's decimal separator, for every number shown and said
    UniqueFont font_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    bool iconsShown_ = false;
    ComboTypeAhead typeAhead_;
    Announcer announcer_;
    Annotations annotations_;
    DescribedControl resultWords_;  // Edit1's line in words, wherever oleacc reads it
};
