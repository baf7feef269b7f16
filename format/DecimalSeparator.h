#pragma once

#include <string>

namespace mystrings {

// The decimal separator of the C runtime's current numeric locale, whole even where it takes several bytes;
// "." where the locale gives none. Reads the locale on every call, so a change of locale shows at once.
std::string PlatformDecimalSeparator();

}  // namespace mystrings
