#pragma once

// The form's controls by id, in creation (and tab) order: each label right before the control it names. Also
// how a program outside finds them (the tests' probe). 1 and 2 are IDOK and IDCANCEL, which the dialog keys
// Enter and Esc send, so none is used.
enum ControlId : int {
    kLabel1Id = 100,
    kThicknessBoxId,
    kWidthLabelId,
    kWidthTrackId,
    kLengthLabelId,
    kLengthTrackId,
    kResultNameId,
    kEdit1Id,
    kAnnouncementId,
};

// The window's class (as the component library names it) and caption.
inline constexpr wchar_t kFormClassName[] = L"TForm1";
inline constexpr wchar_t kFormCaption[] = L"Halvrin 1.0";
