// The command line's answer in words, for the page's status line: from the very lines the page shows
// (cli/SpokenFigures.h), so what is heard cannot differ from what is seen.
#include <emscripten/emscripten.h>

#include <string>

#include "SpokenFigures.h"

extern "C" {

// cwrap copies the returned text at once; the page calls from one thread only.
EMSCRIPTEN_KEEPALIVE const char* Spoken(const char* text) {
    static std::string held;
    held = cli::SpokenAnswer(text);
    return held.c_str();
}

}  // extern "C"
