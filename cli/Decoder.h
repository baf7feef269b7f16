#pragma once

#include <string>
#include <string_view>

// What a batch's input is written in, turned into the UTF-8 the batch reads, block by block. UTF-8 passes
// as it is (its byte-order mark is the batch's to skip). UTF-16 with a byte-order mark, which PowerShell 5's
// `>` and Out-File write and Notepad offers, is read as text in either byte order. UTF-16 without a mark is
// refused as a whole rather than read as a line of garbage each, and a Ctrl-Z as the very last byte of UTF-8
// input (the old end-of-file mark that `copy con` writes) is left out; anywhere else it is a byte like any
// other. The same rules on every system: a file copied from one to the other reads the same.
namespace cli {

class Decoder {
public:
    enum class Encoding { Undecided, Utf8, Utf16Le, Utf16Be, Utf16LeWithoutMark, Utf16BeWithoutMark };

    // The UTF-8 text of the next bytes of the input, as far as it is whole; valid until the next call.
    [[nodiscard]] std::string_view Take(std::string_view bytes);
    // The end of the input: the rest (a UTF-16 unit cut short is U+FFFD).
    [[nodiscard]] std::string_view Finish();

    [[nodiscard]] Encoding encoding() const { return encoding_; }
    // An input that is not read at all; `Why()` says what it is and what to do.
    [[nodiscard]] bool refused() const {
        return encoding_ == Encoding::Utf16LeWithoutMark || encoding_ == Encoding::Utf16BeWithoutMark;
    }
    [[nodiscard]] std::string Why() const;

private:
    std::string_view Decide(bool atEnd);
    std::string_view Utf16(std::string_view bytes, bool atEnd);

    Encoding encoding_ = Encoding::Undecided;
    std::string held_;  // bytes that cannot be given out yet: the first few, a cut unit, a last Ctrl-Z
    std::string text_;  // what the last call gave out, where it is not the caller's own bytes
};

}  // namespace cli
