#pragma once
// Plays a replay file into the game: stands between the frame loop and the
// game, feeds each frame's steps into the scripted input before the game's
// update, takes the shots after its render, and moves the fixed clock on.
// Ends the run at "quit", after the last step, or at a step that cannot be
// carried out (exit code 1).

#include <map>
#include <string>
#include <vector>

#include "basic/source/win32/app_interface.h"
#include "sources/replay/replay_clock.h"
#include "sources/replay/replay_script.h"

namespace platform {
class ScriptedInputSource;
class Window;
}

class cReplayPlayer : public cAppInterface {
public:
    // `input` is the source the input service reads; it, the clock and the
    // window (whose client area the game space is stretched over; none:
    // 1024 x 768) outlive the player. Without `canShoot` shots are skipped.
    cReplayPlayer(const std::vector<cReplayStep>& steps, platform::ScriptedInputSource& input, cReplayClock& clock,
                  const platform::Window* window, bool canShoot);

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
        enum Kind { kPoint, kButton, kKey, kShot, kQuit, kClickObject };
        Kind kind = kQuit;
        int32_t x = 0, y = 0;  // kPoint, in game space
        int32_t index = 0;     // kButton: 0 primary, 1 secondary; kKey: the key code
        bool held = false;     // kButton, kKey
        std::string text;      // kShot's file, kClickObject's name
        std::string note;      // the step as the log shows it, on its first action
    };

    void Expand(const cReplayStep& step);
    void Add(int frame, const cAction& action) { mQueue.emplace(frame, action); }
    void AddPress(int frame, int32_t index, bool key);
    void Carry(const cAction& action);
    void MovePointer(int32_t clientX, int32_t clientY);
    void ClickObject(const std::string& name);
    void TakeShot(const std::string& path);
    void Fail(const std::string& why);
    // The window's client size over the 1024 x 768 game space.
    void ClientScale(double& sx, double& sy) const;

    cAppInterface* mApp = nullptr;
    platform::ScriptedInputSource& mInput;
    cReplayClock& mClock;
    const platform::Window* mWindow;
    bool mCanShoot;
    std::multimap<int, cAction> mQueue; // by frame; equal frames in file order
    std::vector<std::string> mShots;     // this frame's, taken after its render
    int mFrame = 0;
    int mExitCode = 0;
    bool mEnd = false;
};
