/*
 * Turns the menu's button clicks into virtual calls and keeps the menu in step with the profile
 * manager. The constructor binds the buttons, then creates the options and profile windows as
 * children. Update asks for a profile while none is current and refreshes the welcome text when
 * the name changes; entering the working state asks as well. Show closes an open message box
 * before it reports damaged save data through the profile window.
 */
#include "game_scene/source/main_menu_window.h"

#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/editbox.h"
#include "game_scene/source/message_box.h"
#include "game_scene/source/options_window.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/profile_window.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/win32_input.h"

cMainMenuWindow::cMainMenuWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    ApplyOwnDescription(*this);
    // The menu's own buttons are bound before its windows join it, so a
    // marker the menu lacks is not looked for inside them.
    const cNameId onClick("on_click");
    SetChildHandler(cNameId("start"), onClick, ScreenHandler(this, &cMainMenuWindow::OnStart));
    SetChildHandler(cNameId("options"), onClick, ScreenHandler(this, &cMainMenuWindow::OnOptions));
    SetChildHandler(cNameId("exit"), onClick, ScreenHandler(this, &cMainMenuWindow::OnExit));
    SetChildHandler(cNameId("profile"), onClick, ScreenHandler(this, &cMainMenuWindow::OnProfile));
    SetChildHandler(cNameId("welcome"), onClick, ScreenHandler(this, &cMainMenuWindow::OnProfile));
    // Stays null when the description has no such part; Update then skips the welcome text.
    mWelcome = FindByMarker("welcome");

    mOptions = new cOptionsWindow(cNameId("window_options"), this);
    mProfile = new cProfileWindow(cNameId("window_profile"), this);
    mProfile->SetEventHandler(cNameId("on_create_new"), ScreenHandler(this, &cMainMenuWindow::OnProfileCreated));
    mProfile->SetEventHandler(cNameId("on_select"), ScreenHandler(this, &cMainMenuWindow::OnProfileSelected));
}

cMainMenuWindow::~cMainMenuWindow() = default;

bool cMainMenuWindow::ProcessInput()
{
    const cWin32Input* input = cWin32Input::GetInstance();
    // The branches exclude each other, so one call either opens the field or closes it. The object
    // is only marked for deletion, but the pointer is cleared at once, so a later press of the
    // cheat key can make a new field.
    if (!mCheatField && input->IsKeyPressed(kCheatKey)) {
        mCheatField = new cEditbox(cNameId("cheat"), this);
        mCheatField->SetEventHandler(cNameId("on_change"), ScreenHandler(this, &cMainMenuWindow::OnCheatChanged));
    } else if (mCheatField && input->IsKeyPressed(kEnterKey)) {
        mCheatField->MarkForDelete();
        mCheatField = nullptr;
    }
    return cWindow::ProcessInput();
}

void cMainMenuWindow::Update(float dt)
{
    cWindow::Update(dt);
    cProfileManager* profiles = cProfileManager::GetInstance();
    // The prompt is a message box itself: asked once, and again only after
    // it went without a profile being made.
    if (!profiles->GetCurrentData() && !IsMessageBoxShown() && GetState() == kWorking)
        OpenProfilePromptIfNone();

    const cPersistentData* data = profiles->GetCurrentData();
    // Comparing with the name last written limits the property write to real changes: going from
    // "player1" to "player2" writes the text once, and the following frames find the names equal.
    if (mWelcome && data && data->GetProfileName() != mWelcomeName) {
        mWelcomeName = data->GetProfileName();
        WriteTextProperty(mWelcome, "text", WideToUtf8(ScreenText("profile1") + mWelcomeName + ScreenText("profile2")));
    }
}

void cMainMenuWindow::SetState(int32_t state)
{
    // The base goes first, so the menu is already in its new state when the prompt opens.
    cModalWindow::SetState(state);
    if (state == kWorking)
        OpenProfilePromptIfNone();
}

void cMainMenuWindow::Show()
{
    cWindow::Show();
    // A box request is dropped while another box is on screen, so an old box has to go before the
    // reports below.
    CloseMessageBox();
    cProfileManager* profiles = cProfileManager::GetInstance();
    const cPersistentData* data = profiles->GetCurrentData();
    // A requested reset takes precedence over a rebuilt list. Both branches clear the manager's
    // flag, so the list report does not follow on the next Show after the reset has been reported.
    if (data && data->IsResetRequested()) {
        mProfile->ShowCorrupted();
        profiles->ClearDescriptionCorrupted();
    } else if (profiles->IsDescriptionCorrupted()) {
        mProfile->ShowListRebuilt();
        profiles->ClearDescriptionCorrupted();
    }
}

void cMainMenuWindow::Hide()
{
    cWindow::Hide();
}

void cMainMenuWindow::OnStart(cSceneObject*) {}

void cMainMenuWindow::OnOptions(cSceneObject*)
{
    mOptions->Show();
}

void cMainMenuWindow::OnExit(cSceneObject*)
{
    AskToQuit();
}

void cMainMenuWindow::OnProfile(cSceneObject*)
{
    mProfile->Show();
}

// Nothing is needed here for the welcome text: Update polls the current profile and picks up a new
// name by itself.
void cMainMenuWindow::OnProfileCreated(cSceneObject*) {}

void cMainMenuWindow::OnProfileSelected(cSceneObject*) {}

void cMainMenuWindow::OnCheatChanged(cSceneObject*)
{
    // Enter clears the pointer while the field is still waiting for deletion; a change that
    // arrives after that is ignored.
    if (!mCheatField)
        return;
    // Whatever was typed: the field's existence is the switch.
    cProfileManager::GetInstance()->SetCheatMode(true);
    cWin32Data::GetInstance()->SetTitle("cheat mode enabled");
}

void cMainMenuWindow::OpenProfilePromptIfNone()
{
    // Tested here as well as in Update, because SetState calls this without looking at the profile
    // first.
    if (!cProfileManager::GetInstance()->GetCurrentData())
        mProfile->OpenCreatePrompt();
}

void cMainMenuWindow::SetWindowSoundName(const std::string& name)
{
    // The two child windows exist from the constructor on, so a name can be set at any time after
    // it.
    mSoundName = name;
    const cNameId sound(name);
    SetWindowSound(sound);
    mOptions->SetWindowSound(sound);
    mProfile->SetWindowSound(sound);
}
