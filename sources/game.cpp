#include "sources/game.h"

#include "basic/source/win32/system_helpers.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "flume/include/flume.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "sound/source/dsound/snd.h"
#include "sources/game_location.h"
#include "sources/game_progress.h"
#include "sources/input_codes.h"

cGame::cGame()
{
    cWin32Data::GetInstance()->SetCloseHandler(MakeMethodFunctor<void(bool)>(this, &cGame::OnCloseCommand));
    s_game = this;
}

cGame::~cGame()
{
    if (s_game == this)
        s_game = nullptr;
    // A close command after the game is gone takes the default course.
    cWin32Data::GetInstance()->SetCloseHandler(cFunctorRef());
}

bool cGame::Update(float dt)
{
    mFly = true;

    cWin32Input::GetInstance()->Update(dt);
    cGameScene* scene = cGameScene::GetInstance();
    scene->DispatchInput();
    scene->Update(dt);
    cSnd::GetInstance()->Update(dt);
    Flume_Update();
    Flume_DelFinishedEmitterGroups();

    UpdateKeys();
    UpdateDeferredClose();
    UpdateClickPenalty(dt);
    return true;
}

void cGame::Idle(float)
{
    cWin32Input::GetInstance()->Update(0.0f);
    cSnd::GetInstance()->Update(0.0f);
    cGameScene::GetInstance()->Update(0.0f);
}

void cGame::Render()
{
    if (cDirectGraphics::GetDevice()) {
        cDirectGraphics* graphics = cDirectGraphics::GetInstance();
        graphics->BeginFrame();
        cGameScene::GetInstance()->Render();
        graphics->EndFrame();
    }
    // Frames are presented without waiting for the display: hold the loop
    // near 60 frames a second instead of spinning.
    SleepMs(16);
}

bool cGame::Initialize()
{
    std::vector<std::string> words;
    SplitCommandLine(words, cWin32Data::GetInstance()->GetCommandLine());
    Start(words);
    return true;
}

bool cGame::Start(const std::vector<std::string>&)
{
    return true;
}

void cGame::FinishInterface() {}

std::u16string cGame::GetProfileName(const cGameProgress&) const
{
    return {};
}

void cGame::SaveProgress(cGameProgress&) {}

void cGame::Shutdown()
{
    Flume_Release();
}

void cGame::OnCloseCommand(bool)
{
    cWin32Data::GetInstance()->Stop();
}

void cGame::UpdateKeys()
{
    const cWin32Input* input = cWin32Input::GetInstance();
    if (input->IsKeyPressed(kKeyF5) && cGameProgress::Current) {
        // The save itself joins with the profile's save data.
    }
    if (input->GetState(kDeviceKeyboard).current[kKeyLeftShift & 0xff]) {
        if (input->IsKeyPressed(kKeyF1))
            AddAchievement(1);
        if (input->IsKeyPressed(kKeyF2))
            AddAchievement(3);
        if (input->IsKeyPressed(kKeyF3))
            AddAchievement(5);
    }
}

void cGame::UpdateDeferredClose()
{
    if (!mClosePending || !mCloseTimer.IsFinished())
        return;
    mClosePending = false;
    cGameLocation* innermost = mCurrentLocation ? mCurrentLocation->GetInnermostZoom() : nullptr;
    if (innermost && innermost == mCloseLocation)
        CloseLocation(mCloseLocation, mCloseEvent);
}

void cGame::UpdateClickPenalty(float dt)
{
    if (mPenaltyElapsed < 0.0f)
        return;
    mPenaltyElapsed += dt;
    if (mPenaltyElapsed >= mPenaltyDuration)
        mPenaltyElapsed = -1.0f;
}

void cGame::QueueClose(cGameLocation* location, const std::string& event, int delayMs)
{
    mCloseLocation = location;
    mCloseEvent = event;
    mCloseTimer.Start(delayMs, false, false);
    mClosePending = true;
}

void cGame::CloseLocation(cGameLocation*, const std::string&) {}

void cGame::RaiseEvent(const std::string& event)
{
    if (event == "on_dialog_end" && mCurrentLocation)
        mCurrentLocation->RestoreHiddenObjects();
    cGameProgress* progress = cGameProgress::Current;
    if (!progress)
        return;
    auto it = progress->eventHandlers.find(event);
    if (it == progress->eventHandlers.end())
        return;
    // A handler runs once: its entry stays with an empty value.
    const std::string handler = std::move(it->second);
    it->second.clear();
    if (handler.empty())
        return;

    const size_t dot = handler.find('.');
    const std::string locationName = dot == std::string::npos ? handler : handler.substr(0, dot);
    const std::string function = dot == std::string::npos ? handler : handler.substr(dot + 1);
    std::vector<cGameLocation*> targets;
    {
        cScopedLock lock(mLocationLock);
        for (const auto& [id, location] : mLocations)
            if (location->GetLocationName() == locationName)
                targets.push_back(location);
    }
    for (cGameLocation* location : targets)
        location->CallFunction(function, location->GetId());
}

void cGame::AddAchievement(int32_t) {}

void cGame::PlayMovie(const std::string&) {}

void cGame::AddLocation(cGameLocation* location)
{
    cScopedLock lock(mLocationLock);
    mLocations[location->GetId()] = location;
}

void cGame::RemoveLocation(cGameLocation* location)
{
    {
        cScopedLock lock(mLocationLock);
        mLocations.erase(location->GetId());
    }
    if (mCurrentLocation == location)
        mCurrentLocation = nullptr;
    if (mCloseLocation == location) {
        mCloseLocation = nullptr;
        mClosePending = false;
    }
}

cGameLocation* cGame::FindLocation(const std::string& name)
{
    cScopedLock lock(mLocationLock);
    for (const auto& [id, location] : mLocations)
        if (location->GetLocationName() == name)
            return location;
    return nullptr;
}

cGameLocation* cGame::FindLocation(int32_t id)
{
    cScopedLock lock(mLocationLock);
    auto it = mLocations.find(id);
    return it == mLocations.end() ? nullptr : it->second;
}

int32_t cGame::GetInventoryCount(const std::string&) const
{
    // The inventory panel of the in-game interface answers here.
    return 0;
}

bool cGame::IsItemFlying(const std::string&) const
{
    return false;
}

void cGame::OnProgressLoaded(cGameProgress& progress)
{
    // The in-game interface takes the day and the button states here; the
    // entry is made even while there is no interface to show it.
    (void)progress;
}
