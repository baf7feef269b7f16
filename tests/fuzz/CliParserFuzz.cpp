// Coverage-guided fuzzing of the command line's readers: the batch, the quantities and the arguments.
// Checked, beyond not crashing:
//  - the batch gives the same answers and complaints whether its input comes whole or in two blocks split
//    anywhere;
//  - every answer starts with its input line's number, increasing, and holds the window's resistance line;
//    every complaint is one "line N: ..." of bounded length, so binary input stays printable;
//  - no more answers and complaints together than input lines;
//  - the same with an allowed rise for every line, and with a largest rise, where a hot line is answered and
//    reported (so at most two outputs a line);
//  - a quantity read is finite and in its range; an argument list gives a mode, and an error is one line;
//    an answer given never has a text that reads 0, nor one that is not a number.
// Input layout: 1 byte of where to split the batch (scaled to its length), the rest is the batch and, cut at
// NUL bytes, the arguments.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Batch.h"
#include "MyStrings.h"
#include "Options.h"
#include "Quantity.h"
#include "Text.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(std::min<std::size_t>(detail.size(), 300)),
                 detail.data());
    std::abort();
}

struct Run {
    std::string out;
    std::string err;
};

// The batch as the options can set it up: plain, with an allowed rise, or checking a largest rise.
enum class Setup { Plain, Rise, MaxRise };

Run Batch(std::string_view input, std::size_t split, Setup setup) {
    cli::Question defaults = cli::StartQuestion();
    if (setup == Setup::Rise) defaults.riseC = 10;
    cli::Batch batch(defaults, false, ".");
    if (setup == Setup::MaxRise) batch.CheckRise(trace::HeatingModel::Ipc2152, 20);
    Run run;
    for (std::string_view block : {input.substr(0, split), input.substr(split)}) {
        while (!block.empty())
            block.remove_prefix(batch.Feed(block, run.out, run.err));
    }
    batch.Finish(run.out, run.err);
    return run;
}

// Whether `text` is UTF-8 that a terminal shows as it is: whole, shortest-form sequences of characters other
// than surrogates and the C0 and C1 controls (the input's own words may be in any language; only what could
// break the line must have been escaped).
bool PrintableUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (size == 0 || at + size > text.size()) return false;
        char32_t code = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t i = 1; i < size; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
        at += size;
    }
    return true;
}

long long LineNumber(std::string_view line) {
    long long number = 0;
    std::size_t at = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        number = number * 10 + (line[at++] - '0');
    if (at == 0) Fail("no line number", line);
    return number;
}

void CheckBatch(std::string_view input, std::uint8_t splitByte, Setup setup) {
    const Run whole = Batch(input, input.size(), setup);
    const Run split = Batch(input, input.size() * splitByte / 255, setup);
    if (whole.out != split.out) Fail("answers depend on the blocks", input);
    if (whole.err != split.err) Fail("complaints depend on the blocks", input);

    std::size_t lines = 0;
    for (const char c : input)
        lines += c == '\n' ? 1 : 0;
    if (!input.empty() && input.back() != '\n') ++lines;

    long long previous = 0;
    std::size_t said = 0;
    for (std::size_t start = 0; start < whole.out.size();) {
        const std::size_t end = whole.out.find('\n', start);
        if (end == std::string::npos) Fail("answer without a line end", whole.out);
        const std::string_view answer(whole.out.data() + start, end - start);
        const long long number = LineNumber(answer);
        if (number <= previous || static_cast<std::size_t>(number) > lines)
            Fail("line number out of order", answer);
        previous = number;
        if (answer.find("\tResistance ") == std::string_view::npos ||
            answer.find(" Ohm") == std::string_view::npos)
            Fail("answer without the resistance line", answer);
        if (answer.find("NAN") != std::string_view::npos || answer.find("INF") != std::string_view::npos)
            Fail("answer with a figure that is not a number", answer);
        ++said;
        start = end + 1;
    }
    for (std::size_t start = 0; start < whole.err.size();) {
        const std::size_t end = whole.err.find('\n', start);
        if (end == std::string::npos) Fail("complaint without a line end", whole.err);
        const std::string_view complaint(whole.err.data() + start, end - start);
        // Two quoted values at most, each of kLongestQuoted characters of up to four bytes.
        if (!complaint.starts_with("line ") || complaint.size() > 8 * cli::kLongestQuoted + 200)
            Fail("malformed complaint", complaint);
        if (!PrintableUtf8(complaint)) Fail("unprintable complaint", complaint);
        ++said;
        start = end + 1;
    }
    if (said > (setup == Setup::MaxRise ? 2 * lines : lines))
        Fail("more answers and complaints than lines", input);
}

void CheckQuantities(std::string_view text) {
    using cli::Quantity;
    for (const Quantity quantity : {Quantity::Width, Quantity::Length, Quantity::Thickness, Quantity::Weight,
                                    Quantity::Current, Quantity::Temperature, Quantity::Rise}) {
        const cli::Reading reading = cli::Read(quantity, text);
        if (!reading.ok()) continue;
        if (!std::isfinite(reading.value)) Fail("a non-finite quantity accepted", text);
        if (quantity == Quantity::Temperature ? reading.value <= cli::kAbsoluteZeroC : reading.value <= 0)
            Fail("a quantity out of its range accepted", text);
        if ((quantity == Quantity::Current && reading.value > cli::kMostCurrentA) ||
            (quantity == Quantity::Rise && reading.value > cli::kMostRiseC))
            Fail("an absurd current or rise accepted", text);
    }
}

void CheckArguments(std::string_view bytes) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\0') {
            words.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<const char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(word.c_str());
    const cli::Request request = cli::ParseArguments(arguments);
    if (request.mode == cli::Mode::Error &&
        (request.error.empty() || request.error.find('\n') != std::string::npos))
        Fail("an error that is not one line", request.error);
    if (request.windowArguments > arguments.size()) Fail("more arguments for the window than given", bytes);
    if (request.mode == cli::Mode::Answer) {
        const cli::Outcome outcome = cli::Calculate(request.question);
        if (outcome.ok() && !(outcome.answer.resistanceOhm >= mystrings::kZeroCutOff))
            Fail("an answer whose text would read 0", bytes);
        if (outcome.ok()) {
            std::string text;
            cli::AppendText(text, outcome.answer, ".", "\n");
            if (text.find("NAN") != std::string::npos || text.find("INF") != std::string::npos)
                Fail("an answer with a figure that is not a number", text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckBatch(input, data[0], Setup::Plain);
    CheckBatch(input, data[0], Setup::Rise);
    CheckBatch(input, data[0], Setup::MaxRise);
    CheckQuantities(input.substr(0, 64));
    CheckArguments(input.substr(0, 256));
    return 0;
}
