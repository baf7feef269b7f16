// The page's way into the core: plain C functions that cwrap can call, each taking the thickness row and the
// slider positions the page holds and giving back the very text the windows show or speak. Nothing here
// formats a number: every text comes from trace/, so the page cannot drift from the windows.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "SpokenText.h"
#include "Text.h"
#include "TraceCalc.h"

namespace {

// cwrap copies a returned string at once, so one buffer that lives until the next call is enough; the page
// calls from one thread only.
const char* Hand(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
}

float ThicknessOrFirst(std::int32_t row) {
    return trace::ThicknessForIndex(row).value_or(*trace::ThicknessForIndex(0));
}

float ResistanceOf(std::int32_t row, std::int32_t widthMil, std::int32_t lengthMm) {
    return trace::Resistance(ThicknessOrFirst(row), static_cast<float>(widthMil),
                             static_cast<float>(lengthMm));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::int32_t ThicknessCount() {
    return static_cast<std::int32_t>(trace::ThicknessTexts().size());
}

EMSCRIPTEN_KEEPALIVE const char* ThicknessText(std::int32_t row) {
    const auto texts = trace::ThicknessTexts();
    if (row < 0 || static_cast<std::size_t>(row) >= texts.size()) return Hand({});
    return Hand(std::string(texts[static_cast<std::size_t>(row)]));
}

EMSCRIPTEN_KEEPALIVE std::int32_t WidthFirst() {
    return trace::kWidthMilRange.First;
}
EMSCRIPTEN_KEEPALIVE std::int32_t WidthLast() {
    return trace::kWidthMilRange.Last;
}
EMSCRIPTEN_KEEPALIVE std::int32_t LengthFirst() {
    return trace::kLengthMmRange.First;
}
EMSCRIPTEN_KEEPALIVE std::int32_t LengthLast() {
    return trace::kLengthMmRange.Last;
}

EMSCRIPTEN_KEEPALIVE const char* WidthText(std::int32_t widthMil, const char* separator) {
    return Hand(trace::WidthText(static_cast<float>(widthMil), separator));
}

EMSCRIPTEN_KEEPALIVE const char* LengthText(std::int32_t lengthMm) {
    return Hand(trace::LengthText(static_cast<float>(lengthMm)));
}

EMSCRIPTEN_KEEPALIVE const char* ResistanceLine(std::int32_t row, std::int32_t widthMil,
                                                std::int32_t lengthMm, const char* separator) {
    return Hand(trace::ResistanceLine(ResistanceOf(row, widthMil, lengthMm), separator));
}

// The resistance itself, for the plot: the very float the result line formats, widened exactly to a double.
EMSCRIPTEN_KEEPALIVE double ResistanceOhm(std::int32_t row, std::int32_t widthMil, std::int32_t lengthMm) {
    return static_cast<double>(ResistanceOf(row, widthMil, lengthMm));
}

EMSCRIPTEN_KEEPALIVE const char* SpokenWidth(std::int32_t widthMil, const char* separator) {
    return Hand(trace::SpokenWidth(static_cast<float>(widthMil), separator));
}

EMSCRIPTEN_KEEPALIVE const char* SpokenLength(std::int32_t lengthMm) {
    return Hand(trace::SpokenLength(static_cast<float>(lengthMm)));
}

EMSCRIPTEN_KEEPALIVE const char* SpokenResistance(std::int32_t row, std::int32_t widthMil,
                                                  std::int32_t lengthMm, const char* separator) {
    return Hand(trace::SpokenResistance(ResistanceOf(row, widthMil, lengthMm), separator));
}

// A value the page quotes in a message (one from its address), cut and escaped as the command line quotes
// the values it names: the bytes and their count, since a value may hold a NUL.
EMSCRIPTEN_KEEPALIVE const char* Quoted(const char* bytes, std::int32_t size) {
    return Hand(cli::Quoted(std::string_view(bytes, static_cast<std::size_t>(size))));
}

}  // extern "C"
