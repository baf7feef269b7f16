#include "Text.h"

#include "Os.h"

namespace text {

std::wstring Wide(std::string_view utf8) {
    return os::Utf16(utf8);
}

std::string Utf8(std::wstring_view wide) {
    return os::Utf8(wide);
}

std::string WindowText(HWND window) {
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(GetWindowTextW(window, wide.data(), static_cast<int>(wide.size()))));
    return Utf8(wide);
}

void SetText(HWND window, std::string_view utf8) {
    SetWindowTextW(window, Wide(utf8).c_str());
}

}  // namespace text
