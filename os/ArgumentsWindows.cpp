// Apart from the rest of the Windows side: reading the command line needs shell32, which the window program
// would otherwise load at every start for nothing (it takes no arguments).
#include <windows.h>

#include <shellapi.h>

#include "Os.h"

namespace os {

Arguments::Arguments(int /*argc*/, char* /*argv*/[]) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i)
            texts_.push_back(Utf8(wide[i]));
        LocalFree(wide);
    }
    for (std::string& text : texts_)
        pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}

}  // namespace os
