#include "platform/shell/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args, int* error)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error)
            *error = rc;
        return false;
    }
    // The opener may run as long as the browser does; nobody waits for it but
    // the zombie must still be collected.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    if (error)
        *error = 0;
    return true;
}

bool OpenUrl(const std::string& address, int* error, const std::string& opener)
{
    if (address.empty() || address[0] == '-') {
        if (error)
            *error = EINVAL;
        return false;
    }
    return SpawnDetached(opener, {address}, error);
}

} // namespace platform
