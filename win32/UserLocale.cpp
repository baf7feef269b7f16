#include "UserLocale.h"

#include <windows.h>

#include "Text.h"

std::string UserDecimalSeparator() {
    wchar_t separator[8]{};  // LOCALE_SDECIMAL holds at most 4 characters
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    if (length <= 1) return ".";
    return text::Utf8(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}
