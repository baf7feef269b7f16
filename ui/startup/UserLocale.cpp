#include "UserLocale.h"

#include <clocale>

void UseUsersNumericLocale() {
    if (std::setlocale(LC_NUMERIC, "") == nullptr) static_cast<void>(std::setlocale(LC_NUMERIC, "C"));
}
