#pragma once

#include "basic/source/win32/log.h"

#include <string>

// Puts the log back where it was and as redirected as it was, so a test that
// moves it leaves later tests writing to the same file.
class LogPlaceGuard {
public:
    LogPlaceGuard() : folder_(GetLogFolder()), redirected_(IsLogRedirected()) {}
    ~LogPlaceGuard()
    {
        SetLogFolder(folder_);
        SetLogRedirected(redirected_);
    }
    LogPlaceGuard(const LogPlaceGuard&) = delete;
    LogPlaceGuard& operator=(const LogPlaceGuard&) = delete;

private:
    std::string folder_;
    bool redirected_;
};
