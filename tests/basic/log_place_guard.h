#pragma once

#include "basic/source/win32/log.h"

#include <string>

// Puts the log back where it was and as redirected as it was, so a test that
// moves it leaves later tests writing to the same file.
class LogPlaceGuard {
public:
    LogPlaceGuard() : mFolder(GetLogFolder()), mRedirected(IsLogRedirected()) {}
    ~LogPlaceGuard()
    {
        SetLogFolder(mFolder);
        SetLogRedirected(mRedirected);
    }
    LogPlaceGuard(const LogPlaceGuard&) = delete;
    LogPlaceGuard& operator=(const LogPlaceGuard&) = delete;

private:
    std::string mFolder;
    bool mRedirected;
};
