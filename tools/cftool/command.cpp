/*
 * Keeps the subcommands in one table, which fills as the static Registrar objects are constructed
 * and which the lookup and the help text then read. The two parsers take a whole argument and
 * write the result only when it is accepted.
 */
#include "tools/cftool/command.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cftool {
namespace {

std::vector<Command>& Commands()
{
    // Built on first use, so a Registrar in another source file can run before this file's own
    // statics.
    static std::vector<Command> gCommands;
    return gCommands;
}

} // namespace

Registrar::Registrar(const Command& command)
{
    auto& list = Commands();
    list.push_back(command);
    // Sorting after each insertion makes the help alphabetical whatever the order of static
    // construction.
    std::sort(list.begin(), list.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
}

const Command* FindCommand(const char* name)
{
    for (const Command& c : Commands())
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

void PrintHelp(std::FILE* out)
{
    std::fprintf(out,
                 "usage: cftool [-v] COMMAND [ARGS...]\n\nDeveloper tool of Copperfen Manor. The engine's log goes to\n"
                 "log.txt in the current folder; -v also copies it to standard error.\n\ncommands:\n");
    std::fprintf(out, "  %-10s %-24s %s\n", "--help", "", "this text");
    for (const Command& c : Commands())
        std::fprintf(out, "  %-10s %-24s %s\n", c.name, c.usage, c.summary);
}

bool ParseNumber(const char* text, double low, double high, double& value)
{
    char* end = nullptr;
    // strtod sets errno but never clears it; a stale ERANGE would refuse a good number.
    errno = 0;
    const double parsed = std::strtod(text, &end);
    // "12x" stops at x and is refused; NaN would pass both range comparisons.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(parsed) || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool ParseInteger(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

} // namespace cftool
