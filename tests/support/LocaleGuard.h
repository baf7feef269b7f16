#pragma once

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testing_support {

// The C runtime's own name for a locale the tests name the POSIX way, or nullptr where that runtime has no
// such locale. Windows' C runtime names locales by language and country, in the ANSI code page, which holds
// no decimal separator of several bytes (Pashto's is one byte there): that case exists only on POSIX.
inline const char* PlatformLocaleName(const char* name) {
#ifdef _WIN32
    if (std::string_view(name) == "de_DE.UTF-8") return "German_Germany";
    if (std::string_view(name) == "en_US.UTF-8") return "English_United States";
    return nullptr;
#else
    return name;
#endif
}

// Switches the C runtime's numeric locale for one scope and puts the previous one back.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) : exists_(PlatformLocaleName(name) != nullptr) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current != nullptr ? current : "C";
        active_ = exists_ && std::setlocale(LC_NUMERIC, PlatformLocaleName(name)) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    [[nodiscard]] bool active() const { return active_; }
    // False when this platform's C runtime has no such locale at all, installed or not.
    [[nodiscard]] bool exists() const { return exists_; }

private:
    bool exists_;
    std::string previous_;
    bool active_ = false;
};

// ./test.sh generates the locales and sets HALVRIN_REQUIRE_LOCALES, so there a missing one fails; a bare
// ctest on a machine without them skips instead.
inline bool LocalesRequired() {
    return std::getenv("HALVRIN_REQUIRE_LOCALES") != nullptr;
}

}  // namespace testing_support

// Enters locale `name` for the rest of the scope, or fails/skips the test when it is not installed.
#define ENTER_NUMERIC_LOCALE(guard, name)                                                     \
    testing_support::NumericLocale guard(name);                                               \
    if (!(guard).active()) {                                                                  \
        if (!(guard).exists()) GTEST_SKIP() << "no locale " << (name) << " on this platform"; \
        if (testing_support::LocalesRequired()) FAIL() << "locale " << (name) << " missing";  \
        GTEST_SKIP() << "locale " << (name) << " is not installed (./test.sh generates it)";  \
    }
