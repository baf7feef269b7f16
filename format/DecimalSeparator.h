#pragma once

#include <string>

namespace mystrings {

// The decimal separator of the C runtime's current numeric locale, whole even where it takes several bytes;
// "." where the locale gives none. Reads the locale on every call, so a change of locale shows at once.
std::string PlatformDecimalSeparator();

// Makes the C runtime's numeric locale the one the user's environment names (LC_ALL, LC_NUMERIC, LANG), so
// every number shown uses the user's decimal separator. An unknown or missing locale leaves "C" in force,
// whose separator is ".". The window and the command line both start with it, so they agree.
void UseUsersNumericLocale();

}  // namespace mystrings
