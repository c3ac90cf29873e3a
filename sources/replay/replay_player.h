#pragma once
// Plays a replay file into the game: stands between the frame loop and the
// game, feeds each frame's steps into the scripted input before the game's
// update, takes the shots after its render, and moves the fixed clock on.
// Ends the run at "quit", after the last step, or at a step that cannot be
// carried out (exit code 1). While a scene loads in the background the
// frames go on being drawn but the game's update, the clock and the steps
// wait for the load.

#include <map>
#include <string>
#include <vector>

#include "basic/source/win32/app_interface.h"
#include "sources/replay/replay_clock.h"
#include "sources/replay/replay_script.h"

namespace platform {
class ScriptedInputSource;
}

class cReplayPlayer : public cAppInterface {
public:
    // `input` is the source the input service reads; it and the clock
    // outlive the player. The game space is stretched over the device's
    // viewport (none: 1024 x 768 back-buffer pixels). Without `canShoot`
    // shots are skipped.
    cReplayPlayer(const std::vector<cReplayStep>& steps, platform::ScriptedInputSource& input, cReplayClock& clock,
                  bool canShoot);

    // The game the loop runs; set before the loop starts.
    void SetApp(cAppInterface* app) { mApp = app; }

    bool Update(float seconds) override;
    void Idle(float seconds) override;
    void Render() override;

    int GetFrame() const { return mFrame; }
    // 0 while every step went as written, 1 after one failed.
    int GetExitCode() const { return mExitCode; }

private:
    struct cAction {
        // kType presses one character of a text and queues the next, so that a
        // long text costs its characters, not an action for every key.
        enum Kind { kPoint, kButton, kKey, kShot, kQuit, kClickObject, kType, kSeed };
        Kind kind = kQuit;
        int32_t x = 0, y = 0; // kPoint, in game space
        int32_t index = 0;    // kButton: 0 primary, 1 secondary; kKey: the key code
        bool held = false;    // kButton, kKey
        std::string text;     // kShot's file, kClickObject's name
        std::string note;     // the step as the log shows it, on its first action
        int line = 0;         // of the replay file, for messages
        uint32_t seed = 0;    // kSeed
    };

    void Expand(const cReplayStep& step);
    void Add(int frame, const cAction& action) { mQueue.emplace(frame, action); }
    void AddPress(int frame, int32_t index, bool key);
    void Carry(const cAction& action);
    void MovePointer(int32_t frameX, int32_t frameY);
    void ClickObject(const cAction& action);
    void TakeShot(const std::string& path);
    void Fail(const std::string& why);
    // From the 1024 x 768 game space to back-buffer pixels and back.
    static void GameToFrame(int32_t x, int32_t y, int32_t& frameX, int32_t& frameY);
    static void FrameToGame(int32_t frameX, int32_t frameY, int32_t& x, int32_t& y);

    cAppInterface* mApp = nullptr;
    platform::ScriptedInputSource& mInput;
    cReplayClock& mClock;
    bool mCanShoot;
    std::multimap<int, cAction> mQueue; // by frame; equal frames in file order
    std::vector<std::u16string> mTexts; // of the text steps; kType's index, x the character
    std::vector<std::string> mShots;    // this frame's, taken after its render
    int mFrame = 0;
    int mExitCode = 0;
    bool mEnd = false;
    bool mHeld = false; // a load runs: the frames are drawn, the clock waits
};
