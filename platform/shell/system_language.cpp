/*
 * Turns the locale variables into a two-letter language code, falling back to "en"; the first
 * nonempty variable decides, even when its name is not usable.
 */
#include "platform/shell/system_language.h"

namespace platform {

namespace {

// Plain range checks, unlike isalpha, do not depend on the process locale.
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string LanguageFromLocaleName(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.size() < 2 || language.size() > 3 || !IsAsciiLetter(language[0]) || !IsAsciiLetter(language[1]) ||
        (language.size() == 3 && !IsAsciiLetter(language[2])))
        return "en"; // also "C" and "POSIX"
    return std::string{AsciiLower(language[0]), AsciiLower(language[1])};
}

std::string SystemLanguage(const EnvLookup& env)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = EnvValue(env, name);
        // An empty value counts as unset: with LC_ALL empty, LC_MESSAGES unset and LANG
        // "fr_FR.UTF-8", the result is "fr".
        if (!value.empty())
            return LanguageFromLocaleName(value);
    }
    return "en";
}

} // namespace platform
