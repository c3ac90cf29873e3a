/*
 * Forks and runs a program to its end, reporting its exit and peak memory, and makes temporary
 * folders with unique names.
 */
#include "platform/shell/child_program.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

ChildRun RunChildProgram(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env, const std::string& folder)
{
    ChildRun run;
    if (args.empty())
        return run;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        // execv returns only on failure; 127, like 126 for a failed chdir, reaches the parent as a
        // nonzero exit, with started still true.
        _exit(127);
    }
    if (pid < 0)
        return run;
    run.started = true;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.peakResidentKiB = usage.ru_maxrss;
    run.exitedWithZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string MakePrivateTempFolder(const std::string& prefix)
{
    std::string pattern = prefix + "XXXXXX";
    // mkdtemp overwrites the six X's in place, so pattern itself holds the folder's name
    // afterwards.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace platform
