/*
 * Small wrappers over POSIX calls and environment variables, each usable on its own with no shared
 * state.
 */
#include "platform/os/system.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

void DebugOutput(const char* text)
{
    if (!text)
        return;
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t r = ::write(STDERR_FILENO, text, left);
        if (r <= 0)
            return;
        // write may take only part of the text, so the loop goes on from the first unwritten byte.
        text += r;
        left -= size_t(r);
    }
}

std::string GetUserAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    return std::string();
}

int64_t CurrentProcessId()
{
    return int64_t(::getpid());
}

} // namespace platform
