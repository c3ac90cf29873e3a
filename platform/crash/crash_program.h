#pragma once
// The outside program started after a crash report is written. Everything
// it needs is made in advance; starting it is signal-safe.

#include <memory>
#include <string>

namespace platform {

class CrashProgram {
public:
    CrashProgram();
    ~CrashProgram();
    CrashProgram(const CrashProgram&) = delete;
    CrashProgram& operator=(const CrashProgram&) = delete;

    // The program file and the folder it starts in, native. Not signal-safe.
    bool Prepare(const std::string& program, const std::string& folder);

    // Starts the program without arguments and without a shell when it is
    // there and only this user (or the system) can change it or its
    // folder; the process is not waited for. False when it was not started.
    bool Start() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
