#pragma once
// The game's main menu: the engine's main menu whose "start" opens the
// difficulty panel ("difficulty", with "easy", "hard", their marks
// "tick1" and "tick2", "ok" and "cancel") the first time a game is started
// and then starts a new game, and whose "exit" asks whether to quit. The
// choice sets the script variable "tutorial", how fast the hint recharges
// and whether locations show hint sparks. Main thread only.

#include "game_scene/source/main_menu_window.h"

// Seconds for the hint to recharge; 70 at start, set by the choice.
extern float gHintRechargeTime;

class cDifficultyMenu : public cMainMenuWindow {
public:
    cDifficultyMenu(cNameId name, cSceneObject* parent);

    // Binds the panel's buttons, then the main menu's show, its music and
    // the menu cursor.
    void Show() override;
    void OnStart(cSceneObject* sender) override;
    void OnExit(cSceneObject* sender) override;

    void SelectEasy(cSceneObject* sender = nullptr);
    void SelectHard(cSceneObject* sender = nullptr);
    void CloseDifficulty(cSceneObject* sender = nullptr);
    void ConfirmDifficulty(cSceneObject* sender = nullptr);

    cSceneObject* GetDifficultyPanel() const { return mDifficulty; }

private:
    void EnableMenuButtons(bool on);
    // Shows the first mark and hides the second.
    void MarkChoice(const char* shown, const char* hidden);

    cSceneObject* mDifficulty = nullptr; // borrowed, found at every show
};
