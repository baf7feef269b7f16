// The character type Qt finds at start-up is UTF-8 in every session, and nothing else of the session's locale
// changes: whatever each category named before (numbers above all) it names after the plan is carried out.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CharacterLocale.h"
#include "LocaleGuard.h"

namespace {

using startup::CharacterLocalePlan;
using startup::PlanUtf8CharacterType;
using Environment = std::map<std::string, std::string>;

constexpr const char* kCategories[] = {"LC_CTYPE",    "LC_NUMERIC",   "LC_TIME",        "LC_COLLATE",
                                       "LC_MONETARY", "LC_MESSAGES",  "LC_PAPER",       "LC_NAME",
                                       "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

CharacterLocalePlan Plan(const Environment& environment) {
    return PlanUtf8CharacterType([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

Environment Applied(Environment environment, const CharacterLocalePlan& plan) {
    for (const auto& [variable, value] : plan.environment) {
        if (value)
            environment[variable] = *value;
        else
            environment.erase(variable);
    }
    return environment;
}

// The locale name a category takes from an environment, as the C library reads it.
std::string Effective(const Environment& environment, const std::string& category) {
    for (const std::string& source : {std::string("LC_ALL"), category, std::string("LANG")}) {
        const auto found = environment.find(source);
        if (found != environment.end() && !found->second.empty()) return found->second;
    }
    return "C";
}

bool GermanInstalled() {
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (german == nullptr) return false;
    freelocale(german);
    return true;
}

struct Case {
    const char* what;
    Environment environment;
    bool switches;  // the character type has to change
    bool needsGerman;
};

const std::vector<Case> kCases{
    {"no locale variables at all (a fresh server or container)", {}, true, false},
    {"variables set but empty", {{"LANG", ""}, {"LC_ALL", ""}}, true, false},
    {"LANG=C", {{"LANG", "C"}}, true, false},
    {"LC_ALL=POSIX over a UTF-8 LANG", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, true, true},
    {"German numbers in a C session", {{"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, true, true},
    {"only the character type is C", {{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "C"}}, true, true},
    {"German in UTF-8", {{"LANG", "de_DE.UTF-8"}}, false, true},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, false, false},
    {"LC_ALL=C.UTF-8 over a C LANG", {{"LC_ALL", "C.UTF-8"}, {"LANG", "C"}}, false, false},
};

TEST(CharacterLocaleTest, EverySessionEndsInUtf8WithItsOtherCategoriesUnchanged) {
    const bool german = GermanInstalled();
    if (!german && testing_support::LocalesRequired()) FAIL() << "locale de_DE.UTF-8 missing";
    for (const Case& test : kCases) {
        if (test.needsGerman && !german) continue;
        SCOPED_TRACE(test.what);
        const CharacterLocalePlan plan = Plan(test.environment);
        EXPECT_FALSE(plan.characterType) << "every variable names an installed locale";
        EXPECT_EQ(!plan.environment.empty(), test.switches);
        const Environment after = Applied(test.environment, plan);
        for (const std::string category : kCategories) {
            if (category != "LC_CTYPE") {
                EXPECT_EQ(Effective(after, category), Effective(test.environment, category)) << category;
            }
        }
        const locale_t character = newlocale(LC_CTYPE_MASK, Effective(after, "LC_CTYPE").c_str(), nullptr);
        ASSERT_NE(character, nullptr) << Effective(after, "LC_CTYPE");
        EXPECT_STREQ(nl_langinfo_l(CODESET, character), "UTF-8");
        freelocale(character);
        // What Qt then finds needs nothing more.
        EXPECT_EQ(Plan(after), CharacterLocalePlan{});
    }
}

// A variable naming a locale that is not installed makes the C library refuse the whole environment, so Qt
// keeps the process's own locale: the program sets that one's character type instead, and leaves the
// environment (and with it every category's name) alone.
TEST(CharacterLocaleTest, ALocaleNotInstalledLeavesTheEnvironmentAndSetsTheProcesssCharacterType) {
    for (const Environment& environment : {Environment{{"LANG", "C.UTF-8"}, {"LC_TIME", "xx_XX.UTF-8"}},
                                           Environment{{"LANG", "de_DE.ISO-8859-15@euro-not-installed"}}}) {
        const CharacterLocalePlan plan = Plan(environment);
        EXPECT_TRUE(plan.environment.empty());
        EXPECT_EQ(plan.characterType, std::optional<std::string>("C.UTF-8"));
    }
}

}  // namespace
