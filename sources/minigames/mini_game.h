#pragma once
// The window every minigame derives from. It loads the scene description
// named like the minigame, fades the whole minigame in and out as one
// picture, fills the skip meter over thirty seconds of play, binds the help
// and skip buttons, shows the "mg_finish" panel with the win sound, closes
// two seconds after a win and then reports the win to the location scripts
// ("on_minigame_won"). It switches the in-game interface into and out of
// minigame mode and records its name in the progress store, so a saved game
// names the open minigame.
//
// A derived minigame reads its elements in its constructor, replaces
// ProcessInput (reading fresh presses and releases itself), usually
// replaces Update (ending with cWindow::Update), may extend Show and Hide
// (calling these), and calls Win when the puzzle is solved. It leaves
// AppearStep, WorkingStep, DisappearStep, SetState, Collect and Render to
// this class. Main thread only.

#include "basic/source/color.h"
#include "game_scene/source/window.h"
#include "sources/objects/subtree_picture.h"

#include <string>
#include <vector>

class cMiniGame : public cWindow {
public:
    // The fade in and out, and the working time after which skip wins.
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSkipSeconds = 30.0f;
    // How long the finish panel shows before the minigame closes.
    static constexpr float kWinPauseSeconds = 2.0f;
    // The win countdown while nothing is won.
    static constexpr float kNoCountdown = 10000.0f;
    // Scene units of the screen's width and height, and the gap kept between the
    // skip button and what the in-game interface shows below it.
    static constexpr float kScreenWidth = 1024.0f;
    static constexpr float kScreenHeight = 768.0f;
    static constexpr float kFrameMargin = 8.0f;

    // The live minigame, or null. At most one lives at a time.
    static cMiniGame* Current;

    ~cMiniGame() override;

    // The base input step: F3 wins while cheats are on, a press hides the
    // help. Taken unless working. Minigames replace it.
    bool ProcessInput() override;
    void Collect(cRenderList& list, const cRenderContext** context) override;
    void Render() override;
    bool AppearStep(float dt) override;
    bool WorkingStep(float dt) override;
    bool DisappearStep(float dt) override;
    void SetState(int32_t state) override;
    // Appearing; the meter restarts; the interface goes into minigame mode;
    // the progress store names the minigame. Under the interface (opened
    // from a location) the skip button and its meter go up clear of what
    // the interface shows at the bottom.
    void Show() override;
    // Disappearing; the store forgets the name; the interface leaves
    // minigame mode; "on_minigame_won" when won.
    void Hide() override;

    // Marks the minigame won, shows "mg_finish" and plays "win1"; it closes
    // kWinPauseSeconds of working time later. Once per Show: a second win
    // (or a skip after a win) changes nothing.
    void Win();
    // A win whose panel still shows ends now, as its countdown's end ends
    // it: the game left or closed meanwhile keeps the reward, which the
    // location's "on_minigame_won" handler gives.
    void SettleWin();
    // The developer start's minigame: the program ends once it is gone,
    // as there is nothing to go back to.
    void SetEndsProgram() { mEndsProgram = true; }
    // The on_click handlers of "b_info" and "skip".
    void OnHelpButton(cSceneObject* button);
    void OnSkipButton(cSceneObject* button);

    // ---- state read by the interface and by tests
    bool IsWon() const { return mWon; }
    // Won or skipped since the last Show: the finish panel is out.
    bool IsFinishing() const { return mFinishing; }
    bool IsMute() const { return mMute; }
    bool IsHelpShown() const { return mHelpShown; }
    // Working seconds since the last Show.
    float GetSkipMeter() const { return mSkipMeter; }
    // The meter as a fraction of kSkipSeconds, at most 1.
    float GetSkipFraction() const;
    float GetWinCountdown() const { return mWinCountdown; }
    float GetFadeTimer() const { return mFadeTimer; }
    // (1, 1, 1, alpha) of the whole picture while appearing or disappearing.
    const cColor& GetFadeColor() const { return mFadeColor; }
    cWindow* GetFinishWindow() const { return mFinish; }
    // The type name, which is also the description's and the window's name.
    const std::string& GetTypeName() const { return GetName().GetString(); }
    // The scene's mouse-ray origin, the point every minigame's input reads.
    static cVector3 MousePoint();

protected:
    // Loads the description of the name; mute silences the location while
    // the minigame runs.
    cMiniGame(cNameId name, cSceneObject* parent, bool mute);

    // ---- what every minigame's own input step reads
    // The primary mouse button went down, or came up, in this frame.
    static bool IsMousePressed();
    static bool IsMouseReleased();
    // The x and y of the scene's mouse-ray origin.
    static float MouseX();
    static float MouseY();
    // The start text (section = the minigame's name, "mg_start", "about")
    // with the suffix appended, in the interface's "gametext" line.
    void ShowStartText(const std::string& suffix) const;
    // Won with no finish panel yet: a solved puzzle that waits for a last
    // click still counts as won when it is left.
    void MarkWon() { mWon = true; }
    // Under the in-game interface: the top of what it shows in the lower
    // half of the screen over the x range (its bottom bar, the exit button
    // of the minigame mode); -FLT_MAX without an interface or where it
    // shows nothing there.
    static float InterfaceTopOver(float minX, float maxX);
    // The world box around the skip button and its meter.
    cBoundingBox SkipFrameBox() const;
    // The mouse point lies on the skip frame or the help button: a click
    // there is theirs, not the play's.
    bool IsMouseOnFrame() const;

private:
    // The diary button as the store's "diary" byte has it, and the
    // interface's bottom panel and buttons out of minigame mode.
    static void RestoreInterface();
    void LayClearOfInterface();
    std::vector<cSceneObject*> SkipFrameParts() const;
    // Win's work; a skip shows the finish panel's "panel_skipped" in
    // place of its "panel".
    void Finish(bool skipped);

    cWindow* mFinish = nullptr; // owned by the tree, a child of this window
    cSubtreePicture mPicture;
    float mFadeTimer = 0.0f;
    float mSkipMeter = 0.0f;
    cColor mFadeColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool mHelpShown = false;
    float mWinCountdown = kNoCountdown;
    bool mWon = false;
    bool mFinishing = false;
    bool mEndsProgram = false;
    bool mMute = false;
};
