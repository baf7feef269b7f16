#include "CharacterLocale.h"

#include <langinfo.h>
#include <clocale>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

namespace startup {
namespace {

struct Category {
    const char* variable;
    int mask;
};

// Every category glibc reads from the environment. LC_CTYPE comes first: it is the one this is about.
constexpr std::array kCategories{
    Category{"LC_CTYPE", LC_CTYPE_MASK},
    Category{"LC_NUMERIC", LC_NUMERIC_MASK},
    Category{"LC_TIME", LC_TIME_MASK},
    Category{"LC_COLLATE", LC_COLLATE_MASK},
    Category{"LC_MONETARY", LC_MONETARY_MASK},
    Category{"LC_MESSAGES", LC_MESSAGES_MASK},
    Category{"LC_PAPER", LC_PAPER_MASK},
    Category{"LC_NAME", LC_NAME_MASK},
    Category{"LC_ADDRESS", LC_ADDRESS_MASK},
    Category{"LC_TELEPHONE", LC_TELEPHONE_MASK},
    Category{"LC_MEASUREMENT", LC_MEASUREMENT_MASK},
    Category{"LC_IDENTIFICATION", LC_IDENTIFICATION_MASK},
};

struct LocaleDeleter {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

Locale Load(int mask, const std::string& name) {
    return Locale(newlocale(mask, name.c_str(), nullptr));
}

std::string_view Value(const EnvironmentLookup& lookup, const char* variable) {
    const char* value = lookup(variable);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The locale a category takes from the environment, by POSIX's order: LC_ALL, the category's own variable,
// LANG, and the C locale when none of them has a value.
std::string NameFor(const EnvironmentLookup& lookup, const char* variable) {
    for (const char* source : {"LC_ALL", variable, "LANG"}) {
        const std::string_view value = Value(lookup, source);
        if (!value.empty()) return std::string(value);
    }
    return "C";
}

bool IsUtf8(const char* codeset) {
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The same language and country in UTF-8 ("de_DE.ISO-8859-1@euro" gives "de_DE.UTF-8"), else C.UTF-8: the
// locales Qt itself would switch to, in its order.
std::optional<std::string> Utf8Sibling(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    for (const std::string& candidate : {name + ".UTF-8", std::string("C.UTF-8")}) {
        if (Load(LC_CTYPE_MASK, candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

CharacterLocalePlan PlanUtf8CharacterType(const EnvironmentLookup& lookup) {
    const std::string characterName = NameFor(lookup, "LC_CTYPE");
    bool everyCategoryLoads = true;
    for (const Category& category : kCategories)
        everyCategoryLoads = everyCategoryLoads && Load(category.mask, NameFor(lookup, category.variable));

    CharacterLocalePlan plan;
    if (!everyCategoryLoads) {
        // Qt's setlocale(LC_ALL, "") will fail as a whole and leave the process's own locale, the C locale
        // the program starts with: its character type is set now, to the locale Qt would pick from "C".
        plan.characterType = Utf8Sibling("C");
        return plan;
    }
    const Locale character = Load(LC_CTYPE_MASK, characterName);
    if (IsUtf8(nl_langinfo_l(CODESET, character.get()))) return plan;
    const std::optional<std::string> sibling = Utf8Sibling(characterName);
    if (!sibling) return plan;

    // LC_ALL outranks LC_CTYPE: its value moves to every other category, where it ruled anyway.
    const std::string_view all = Value(lookup, "LC_ALL");
    if (!all.empty()) {
        plan.environment.emplace_back("LC_ALL", std::nullopt);
        for (const Category& category : kCategories) {
            if (std::string_view(category.variable) != "LC_CTYPE")
                plan.environment.emplace_back(category.variable, std::string(all));
        }
    }
    plan.environment.emplace_back("LC_CTYPE", *sibling);
    return plan;
}

void PreferUtf8CharacterType() {
    const CharacterLocalePlan plan =
        PlanUtf8CharacterType([](const char* name) { return std::getenv(name); });
    for (const auto& [variable, value] : plan.environment) {
        if (value)
            setenv(variable.c_str(), value->c_str(), 1);
        else
            unsetenv(variable.c_str());
    }
    if (plan.characterType) static_cast<void>(setlocale(LC_CTYPE, plan.characterType->c_str()));
}

}  // namespace startup
