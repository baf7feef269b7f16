#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// Switches the C runtime's numeric locale for one scope and puts the previous one back.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current != nullptr ? current : "C";
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    [[nodiscard]] bool active() const { return active_; }

private:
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
#define ENTER_NUMERIC_LOCALE(guard, name)                                                    \
    testing_support::NumericLocale guard(name);                                              \
    if (!(guard).active()) {                                                                 \
        if (testing_support::LocalesRequired()) FAIL() << "locale " << (name) << " missing"; \
        GTEST_SKIP() << "locale " << (name) << " is not installed (./test.sh generates it)"; \
    }
