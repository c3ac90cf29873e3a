#pragma once
// Shell and system queries: opening addresses, the interface language,
// sleeping, memory and calendar time.

#include <cstdint>
#include <string>

class cDataStream;

// Hands the address (web address or file) to the desktop's opener as one
// argument; logs the outcome and, on success, gives the opener a second.
bool OpenUrl(const std::string& address);
// Two lower-case letters of the user's interface language ("en" by default).
std::string GetSystemLanguage();
void SleepMs(uint32_t ms);
// Available physical memory plus free address space, in bytes.
uint64_t AvailableMemory();
// Seconds since 1970.
int64_t GetCalendarTime();
// The compiler's date and time of this build, joined by a blank.
std::string BuildStamp();

// Screen savers and wallpapers are not offered on this platform: both log
// the refusal and return an empty folder.
std::string InstallScreenSaver(const std::string& name, cDataStream& program, cDataStream& data);
std::string SetWallpaper(const std::string& name, cDataStream& picture);
