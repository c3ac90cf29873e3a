#pragma once
// Starting another program and waiting for it, for the programs that
// measure the game from outside (the start-up and loading benchmarks).
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ChildRun {
    bool started = false;
    bool exitedWithZero = false;
    long peakResidentKiB = 0; // the child's largest resident set
};

// Runs args[0] (a path) with `args`, in `folder`, with the environment
// plus `env`, and waits for it to end.
ChildRun RunChildProgram(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env, const std::string& folder);

// A fresh folder only this user can open, named prefix plus six random
// characters; empty when none can be made.
std::string MakePrivateTempFolder(const std::string& prefix);

} // namespace platform
