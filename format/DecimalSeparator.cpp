#include "DecimalSeparator.h"

#include <clocale>

namespace mystrings {

std::string PlatformDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr ||
        *conventions->decimal_point == '\0') {
        return ".";
    }
    return conventions->decimal_point;
}

void UseUsersNumericLocale() {
    if (std::setlocale(LC_NUMERIC, "") == nullptr) static_cast<void>(std::setlocale(LC_NUMERIC, "C"));
}

}  // namespace mystrings
