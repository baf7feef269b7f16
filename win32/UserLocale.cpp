#include "UserLocale.h"

#include "Os.h"

std::string UserDecimalSeparator() {
    return os::RegionalDecimalSeparator().value_or(".");
}
