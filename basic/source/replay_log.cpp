/*
 * Writes replay events to the log and standard output while a process-wide switch is on. The
 * replay runner calls Start, then SetFrame as frames pass, and Event stamps its line with the
 * current frame; both shared values are atomic, so reporting threads need no lock.
 */
#include "basic/source/replay_log.h"

#include <atomic>
#include <cstdio>

#include "basic/source/win32/log.h"

namespace {

std::atomic<bool> gActive{false};
std::atomic<int> gFrame{0};

} // namespace

namespace ReplayLog {

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::kEvent: return "event";
    case Kind::kCall: return "call";
    case Kind::kLocationLoaded: return "location-loaded";
    case Kind::kLocationShown: return "location-shown";
    case Kind::kLocationHidden: return "location-hidden";
    case Kind::kLocationDeleted: return "location-deleted";
    case Kind::kWindowShown: return "window-shown";
    case Kind::kWindowHidden: return "window-hidden";
    case Kind::kMinigameWon: return "minigame-won";
    case Kind::kMinigameSkipped: return "minigame-skipped";
    case Kind::kSave: return "save";
    case Kind::kAchievement: return "achievement";
    case Kind::kStep: return "step";
    }
    return "?";
}

void Start()
{
    // The frame is cleared before the switch goes on, so no event of the new run carries the
    // previous run's number.
    gFrame = 0;
    gActive = true;
}

void Stop()
{
    gActive = false;
    std::fflush(stdout);
}

bool IsActive()
{
    return gActive;
}

void SetFrame(int frame)
{
    gFrame = frame;
}

int GetFrame()
{
    return gFrame;
}

void Event(Kind kind, const std::string& name)
{
    if (!gActive)
        return;
    // Read once, so both outputs show the same frame even if SetFrame runs in between.
    const int frame = gFrame;
    CF_LOG_RAW("replay %d %s %s\n", frame, KindName(kind), name.c_str());
    // One call per line, so lines of two threads never mix.
    std::printf("replay %d %s %s\n", frame, KindName(kind), name.c_str());
}

} // namespace ReplayLog
