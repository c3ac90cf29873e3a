#include "game_scene/source/options_window.h"

#include "basic/source/config.h"
#include "basic/source/win32/platform_answers.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/game_base.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/mouse_button.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "sound/source/dsound/snd.h"

#include <cmath>

namespace {

// Shown when the platform offers the option.
void HideUnless(cSceneObject* box, bool available)
{
    if (box && !available)
        box->SetVisible(false);
}

// Whole percent, rounded down; the small allowance keeps a float that lies
// just below n/100 at n, so showing the window never lowers a volume.
int32_t Percent(float volume)
{
    return int32_t(std::floor(double(volume) * 100.0 + 1e-4));
}

// Written as the window closes, not only at a normal exit: a crash or a
// kill later keeps what the player chose. A failed write is logged there.
void SaveSettings()
{
    if (cGameBase* game = cGameBase::GetCurrent())
        game->GetSettings().Save();
}

} // namespace

cOptionsWindow::cOptionsWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    ApplyOwnDescription(*this);
    mSound = FindByMarker("sound");
    mMusic = FindByMarker("music");
    mFullScreen = FindByMarker("fullscreen");
    mCursor = FindByMarker("cursor");
    mLowQuality = FindByMarker("low_quality");
    mWide = FindByMarker("widescreen");

    HideUnless(mCursor, IsCursorOptionAvailable());
    HideUnless(mLowQuality, IsLowQualityOptionAvailable());
    HideUnless(mWide, IsWidescreenOptionAvailable());

    // The range first, the handlers after: building the window changes no
    // volume.
    for (cSceneObject* slider : {mSound, mMusic}) {
        WriteIntProperty(slider, "min", 0);
        WriteIntProperty(slider, "max", 100);
    }
    const cNameId onChange("on_change");
    const cNameId onClick("on_click");
    if (mSound)
        mSound->SetEventHandler(onChange, ScreenHandler(this, &cOptionsWindow::OnSoundChanged));
    if (mMusic)
        mMusic->SetEventHandler(onChange, ScreenHandler(this, &cOptionsWindow::OnMusicChanged));
    SetChildHandler(cNameId("cursor"), onClick, ScreenHandler(this, &cOptionsWindow::OnCursorClicked));
    SetChildHandler(cNameId("low_quality"), onClick, ScreenHandler(this, &cOptionsWindow::OnLowQualityClicked));
    SetChildHandler(cNameId("ok"), onClick, ScreenHandler(this, &cOptionsWindow::OnOk));
    SetChildHandler(cNameId("cancel"), onClick, ScreenHandler(this, &cOptionsWindow::OnCancel));
}

cOptionsWindow::~cOptionsWindow() = default;

void cOptionsWindow::Show()
{
    cWindow::Show();
    cSnd* sound = cSnd::GetInstance();
    mSavedSoundVolume = sound->GetEffects().GetVolume();
    mSavedMusicVolume = sound->GetMusic().GetVolume();
    // The sliders raise on_change, which sets each volume back to its whole
    // percent.
    WriteIntProperty(mSound, "cur", Percent(mSavedSoundVolume));
    WriteIntProperty(mMusic, "cur", Percent(mSavedMusicVolume));

    const cDisplayMode& mode = cDirectGraphics::GetInstance()->GetCurrentMode();
    WriteBoolProperty(mFullScreen, "check", mode.fullScreen != 0);
    WriteBoolProperty(mCursor, "check", cCursor::GetInstance()->GetUseSystemCursor());
    WriteBoolProperty(mLowQuality, "check", IsLowQuality());
    WriteBoolProperty(mWide, "check", mode.wide != 0);
    mPreviewPending = false;
}

void cOptionsWindow::Update(float dt)
{
    cWindow::Update(dt);
    if (!mPreviewPending || ReadPrimaryButton().down)
        return;
    // Heard once the drag ends, and not over a preview still playing.
    cSndGroup& effects = cSnd::GetInstance()->GetEffects();
    const cSndResourceHandle preview(cNameId("button"));
    if (effects.IsPlaying(preview))
        return;
    mPreviewPending = false;
    effects.Play(preview, false);
}

void cOptionsWindow::Hide()
{
    cWindow::Hide();
    // However it closes (ok, cancel, the game menu's own buttons), what is
    // live now is the player's choice: cancel has put the volumes back, the
    // cursor and low quality stay as clicked.
    SaveSettings();
}

void cOptionsWindow::OnSoundChanged(cSceneObject*)
{
    const float cur = ReadFloatProperty(mSound, "cur", 0.0f);
    mPreviewPending = true;
    cSnd::GetInstance()->GetEffects().SetVolume(cur / 100.0f);
}

void cOptionsWindow::OnMusicChanged(cSceneObject*)
{
    cSnd::GetInstance()->GetMusic().SetVolume(ReadFloatProperty(mMusic, "cur", 0.0f) / 100.0f);
}

void cOptionsWindow::OnCursorClicked(cSceneObject*)
{
    cCursor* cursor = cCursor::GetInstance();
    cursor->SetUseSystemCursor(ReadBoolProperty(mCursor, "check", cursor->GetUseSystemCursor()));
}

void cOptionsWindow::OnLowQualityClicked(cSceneObject*)
{
    SetLowQuality(ReadBoolProperty(mLowQuality, "check", IsLowQuality()));
}

void cOptionsWindow::OnOk(cSceneObject*)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    const cDisplayMode current = graphics->GetCurrentMode();
    const bool wide = ReadBoolProperty(mWide, "check", current.wide != 0);
    const bool fullScreen = ReadBoolProperty(mFullScreen, "check", current.fullScreen != 0);
    if (wide != (current.wide != 0) || fullScreen != (current.fullScreen != 0)) {
        cDisplayMode mode = graphics->GetDesignMode();
        mode.wide = wide ? 1 : 0;
        mode.fullScreen = fullScreen ? 1 : 0;
        graphics->ChangeMode(mode);
    }
    Hide();
}

bool cOptionsWindow::ProcessInput()
{
    // The Escape that opened the menu came while it was hidden or appearing.
    if (GetState() == kWorking && cWin32Input::IsCreated() &&
        cWin32Input::GetInstance()->IsKeyPressed(kInputKeyEscape)) {
        OnCancel(nullptr);
        return true;
    }
    return cModalWindow::ProcessInput();
}

void cOptionsWindow::OnCancel(cSceneObject*)
{
    cSnd* sound = cSnd::GetInstance();
    sound->GetEffects().SetVolume(mSavedSoundVolume);
    sound->GetMusic().SetVolume(mSavedMusicVolume);
    Hide();
}
