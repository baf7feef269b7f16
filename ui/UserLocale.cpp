#include "UserLocale.h"

#include <clocale>

void UseUsersNumericLocale() {
    if (std::setlocale(LC_NUMERIC, "") == nullptr) std::setlocale(LC_NUMERIC, "C");
}
