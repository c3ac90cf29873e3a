#pragma once
// The replay log: while a replay runs, what the game did, one line per
// happening with the frame it happened in, so that a test can read the
// course of a run. Outside a replay every call does nothing.
//
// Game code reports with ReplayLog::Event(kind, name); the replay runner
// switches the log on and counts the frames. Each line is
//     replay FRAME KIND NAME
// e.g. "replay 120 event on_movie_played", written to log.txt and to the
// standard output. Safe from any thread (locations are built by loaders).

#include <string>

namespace ReplayLog {

enum class Kind {
    kEvent,           // a game event raised ("on_dialog_end")
    kCall,            // a script function called by name
    kLocationLoaded,  // a location built
    kLocationShown,   // a location run
    kLocationHidden,  // a location stopped
    kLocationDeleted, // a location gone
    kWindowShown,
    kWindowHidden,
    kMinigameWon,
    kMinigameSkipped,
    kSave,        // a save file written (its file name)
    kAchievement, // an achievement recorded (its number)
    kStep,        // a line of the replay itself
};

// The word a kind is written as: "event", "call", "location-loaded", ...
const char* KindName(Kind kind);

// From now on events are written, with frame 0 until SetFrame says more.
void Start();
void Stop();
bool IsActive();
void SetFrame(int frame);
int GetFrame();

void Event(Kind kind, const std::string& name);

} // namespace ReplayLog
