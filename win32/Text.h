#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The calculator's texts are UTF-8; Windows' W calls take UTF-16. These convert where the two meet.
namespace text {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// A window's text (a control's caption, an edit's contents) as UTF-8.
std::string WindowText(HWND window);
void SetText(HWND window, std::string_view utf8);

}  // namespace text
