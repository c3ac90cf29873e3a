#pragma once
// The user's interface language, read from the environment only: the
// process locale is never changed, so numbers keep formatting as in "C".
#include <string>
#include <string_view>

#include "platform/shell/environment.h"

namespace platform {

// Two lower-case letters from a locale name: "de_DE.UTF-8" gives "de";
// empty, "C", "POSIX" and names without a two-letter language give "en".
std::string LanguageFromLocaleName(std::string_view locale);

// From the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty.
std::string SystemLanguage(const EnvLookup& env = ProcessEnvironment());

} // namespace platform
