/*
 * Passes shell, clock and language requests on to the platform layer, works out free memory from
 * /proc, and turns down screen savers and wallpapers with a log entry.
 */
#include "basic/source/win32/system_helpers.h"

#include <fstream>
#include <sstream>

#include "basic/source/win32/log.h"
#include "platform/os/clock.h"
#include "platform/shell/open_url.h"
#include "platform/shell/system_language.h"

namespace {

// A "Name:  value kB" line of a /proc status file, in bytes; 0 when absent.
uint64_t ProcValue(const char* file, const std::string& name)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size(), name) != 0)
            continue;
        // Extraction skips the blanks before the number and leaves the unit unread: "VmSize:
        // 2048 kB" gives 2048 * 1024 = 2097152.
        std::istringstream fields(line.substr(name.size()));
        uint64_t kib = 0;
        fields >> kib;
        return kib * 1024;
    }
    return 0;
}

} // namespace

bool OpenUrl(const std::string& address)
{
    int error = 0;
    if (!platform::OpenUrl(address, &error)) {
        CF_LOG_RAW("Error execute file '%s' [errno: 0x%08X]", address.c_str(), static_cast<unsigned>(error));
        return false;
    }
    CF_LOG_RAW("URL Exec succeeded. URL: '%s'", address.c_str());
    // Blocks the calling thread, and only after a successful start.
    SleepMs(1000);
    return true;
}

std::string GetSystemLanguage()
{
    return platform::SystemLanguage();
}

void SleepMs(uint32_t ms)
{
    platform::SleepMs(ms);
}

uint64_t AvailableMemory()
{
    // The user half of a 64-bit address space is 128 TiB.
    const uint64_t addressSpace = sizeof(void*) >= 8 ? (uint64_t(1) << 47) : (uint64_t(3) << 30);
    const uint64_t used = ProcValue("/proc/self/status", "VmSize:");
    // The comparison keeps the unsigned difference from wrapping. If the status line is missing,
    // used is 0 and the whole address space counts as free.
    const uint64_t freeSpace = used < addressSpace ? addressSpace - used : 0;
    return ProcValue("/proc/meminfo", "MemAvailable:") + freeSpace;
}

int64_t GetCalendarTime()
{
    return platform::CalendarSeconds();
}

std::string BuildStamp()
{
    // The macros are filled in when this source is compiled, so rebuilding only other sources
    // leaves the stamp unchanged.
    return __DATE__ " " __TIME__;
}

std::string InstallScreenSaver(const std::string& name, cDataStream&, cDataStream&)
{
    CF_LOG_INFO("InstallScreenSaver('%s'): not offered on this platform\n", name.c_str());
    return {};
}

std::string SetWallpaper(const std::string& name, cDataStream&)
{
    CF_LOG_INFO("SetWallpaper('%s'): not offered on this platform\n", name.c_str());
    return {};
}
