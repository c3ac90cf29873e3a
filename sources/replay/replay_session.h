#pragma once
// One replay run of the program, from "-replay FILE" on the command line to
// the exit code: the file read whole, the window (a headless one with
// "-headless", with a silent sound output), the seeded generator, the fixed
// clock, the scripted input and the replay log.

#include <memory>
#include <string>
#include <vector>

#include "basic/source/win32/startup_info.h"
#include "platform/input/input_source.h"
#include "sources/replay/replay_clock.h"
#include "sources/replay/replay_script.h"
#include "sources/start_mode.h"

class cAppInterface;
class cReplayPlayer;

namespace platform {
class ScriptedInputSource;
}

class cReplaySession {
public:
    explicit cReplaySession(const cReplayOptions& options);
    ~cReplaySession();

    // Reads the file and makes the window of that class; false with the
    // reason in `error` (a missing file, a bad line with its number, no
    // window).
    bool Prepare(const cStartupInfo& startup, const char* windowClass, std::string& error);

    // The source the input service reads from now on (once).
    std::unique_ptr<platform::InputSource> TakeInput();
    // What the frame loop runs: the player in front of the game.
    cAppInterface* Wrap(cAppInterface& game);
    // The run's exit code; the log, the clock and the sound output are
    // given back.
    int Finish();

private:
    cReplayOptions mOptions;
    std::vector<cReplayStep> mSteps;
    // Shared with the sound output, whose thread may read it after the
    // session has ended (the sound service lives until the process ends).
    std::shared_ptr<cReplayClock> mClock = std::make_shared<cReplayClock>();
    std::unique_ptr<platform::ScriptedInputSource> mInput;
    platform::ScriptedInputSource* mInputView = nullptr; // owned by the input service once taken
    std::unique_ptr<cReplayPlayer> mPlayer;
    bool mStarted = false;
};
