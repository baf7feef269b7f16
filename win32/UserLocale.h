#pragma once

#include <string>

// The decimal separator of the user's regional settings (Control Panel, Region), as Windows holds it now,
// the user's own choice included, in UTF-8 and whole however many characters it has; "." where Windows
// gives none. Read from Windows rather than from the C runtime, whose locale names cannot say UTF-8 on
// older runtimes (and the window runs with UTF-8 as its code page).
std::string UserDecimalSeparator();
