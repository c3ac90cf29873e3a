#include "tools/cftool/log_echo.h"

#include "basic/source/win32/log.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace cftool {
namespace {

struct cEcho {
    bool on = false;
    std::map<std::string, int> seen; // entry text -> times written
    std::vector<std::string> order;  // entries seen more than once, first seen first
};

cEcho& Echo()
{
    static cEcho gEcho;
    return gEcho;
}

// The entry's lines without the blank ones the log puts around them.
std::string Trimmed(const std::string& entry)
{
    std::string out;
    size_t begin = 0;
    while (begin < entry.size()) {
        size_t end = entry.find('\n', begin);
        if (end == std::string::npos)
            end = entry.size();
        std::string line = entry.substr(begin, end - begin);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        // The heading of an error entry says nothing its next line does not.
        if (!line.empty() && line != "Error:" && line != "Fatal error:")
            out += (out.empty() ? "" : " ") + line;
        begin = end + 1;
    }
    return out;
}

void EchoEntry(cEcho* echo, const std::string& entry)
{
    const std::string text = Trimmed(entry);
    if (text.empty())
        return;
    const int times = ++echo->seen[text];
    if (times == 1)
        std::fprintf(stderr, "%s\n", text.c_str());
    else if (times == 2)
        echo->order.push_back(text);
}

} // namespace

void StartLogEcho(bool verbose)
{
    // Standard output belongs to what a command prints; the log stays in
    // log.txt unless asked for.
    SetLogMirror(false);
    Echo().on = verbose;
    RestoreLogSink();
}

void RestoreLogSink()
{
    SetLogSink(Echo().on ? MakeContextFunctor<void(const std::string&)>(&EchoEntry, &Echo()) : cFunctorRef());
}

bool IsVerbose()
{
    return Echo().on;
}

void FinishLogEcho()
{
    cEcho& echo = Echo();
    SetLogSink(cFunctorRef());
    for (const std::string& text : echo.order)
        std::fprintf(stderr, "(%d times in all) %s\n", echo.seen[text], text.c_str());
    echo.order.clear();
    echo.seen.clear();
}

} // namespace cftool
