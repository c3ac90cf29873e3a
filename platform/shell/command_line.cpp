/*
 * Joins the arguments after the program name with blanks, adding no quotes, so argument boundaries
 * are lost.
 */
#include "platform/shell/command_line.h"

namespace platform {

std::string JoinCommandLine(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

} // namespace platform
