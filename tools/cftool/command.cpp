#include "tools/cftool/command.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cftool {
namespace {

std::vector<Command>& Commands()
{
    static std::vector<Command> commands;
    return commands;
}

} // namespace

Registrar::Registrar(const Command& command)
{
    auto& list = Commands();
    list.push_back(command);
    std::sort(list.begin(), list.end(), [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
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
    std::fprintf(out, "usage: cftool [-v] COMMAND [ARGS...]\n\nDeveloper tool of Copperfen Manor. The engine's log goes to\n"
                      "log.txt in the current folder; -v also copies it to standard error.\n\ncommands:\n");
    std::fprintf(out, "  %-10s %-24s %s\n", "--help", "", "this text");
    for (const Command& c : Commands())
        std::fprintf(out, "  %-10s %-24s %s\n", c.name, c.usage, c.summary);
}

} // namespace cftool
