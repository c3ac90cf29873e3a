/*
 * Opens the log once and adds to it frame by frame; without the option or a writable file mFile
 * stays null and nothing is written.
 */
#include "sources/frame_time_log.h"

#include "basic/source/win32/log.h"
#include "sources/start_mode.h"

#include <chrono>
#include <cinttypes>

cFrameTimeLog::cFrameTimeLog(const std::vector<std::string>& words)
{
    std::string path;
    if (!FindOptionValue(words, "-frame-log", path))
        return;
    // An earlier log of that name is overwritten.
    mFile = std::fopen(path.c_str(), "w");
    if (!mFile)
        CF_LOG_INFO("cannot write the frame log '%s'\n", path.c_str());
}

cFrameTimeLog::~cFrameTimeLog()
{
    if (mFile)
        std::fclose(mFile);
}

void cFrameTimeLog::FramePresented(bool loading)
{
    if (!mFile)
        return;
    // The steady clock's zero is arbitrary, so only differences between such times mean anything.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::fprintf(mFile, "%" PRId64 " %d\n", now, loading ? 1 : 0);
    // Each line out at once: the program may be ended from outside.
    std::fflush(mFile);
}
