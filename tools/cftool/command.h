#pragma once

#include <cstdio>

// A cftool subcommand. Each command file defines one static Registrar:
//   static cftool::Registrar reg{{"xml", "FILE", "prints FILE as the engine writes it", &RunXml}};
namespace cftool {

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(int argc, char** argv);
};

struct Registrar {
    explicit Registrar(const Command& command);
};

const Command* FindCommand(const char* name);
void PrintHelp(std::FILE* out);

// A command-line number: the whole text, finite, within [low, high].
bool ParseNumber(const char* text, double low, double high, double& value);
bool ParseInteger(const char* text, long low, long high, long& value);

} // namespace cftool
