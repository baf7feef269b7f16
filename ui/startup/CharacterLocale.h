#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Qt wants its characters in UTF-8. Where the session's locale encodes them otherwise (the plain C locale of
// a fresh server, container or minimal install has no locale variables at all), Qt switches the character
// type to a UTF-8 locale by itself and, from Qt 6.8 on, says so in four lines on every start (a fatal warning
// under QT_FATAL_WARNINGS). Making the same switch before Qt looks gives the program the same locale without
// the lines: only the character type changes; numbers, the decimal separator, dates and messages stay as the
// session names them.
namespace startup {

// What to change: environment variables (a value, or none to unset it) for Qt's own setlocale(LC_ALL, "") to
// find a UTF-8 character type, and the character type to set in the process now for when that call fails (a
// variable names a locale that is not installed, so Qt keeps the locale the process already has).
struct CharacterLocalePlan {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::optional<std::string> characterType;
    bool operator==(const CharacterLocalePlan&) const = default;
};

// Reads a variable of the environment: nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The plan for the environment given; an empty plan when its character type is UTF-8 already or no UTF-8
// locale is installed to switch to (then Qt says so itself, which is the truth).
CharacterLocalePlan PlanUtf8CharacterType(const EnvironmentLookup& lookup);

// Carries the plan out for this process. Call before the application object is made.
void PreferUtf8CharacterType();

}  // namespace startup
