#pragma once
// Minigames over the location fixture (a game object, a fresh progress
// store, scripted input, scene descriptions in a temp folder) with a
// hand-driven application clock, under the game's own in-game interface
// (a small "gui": the buttons a minigame switches and the "gametext" line).

#include "basic/source/random.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "platform/gpu/headless_gpu.h"
#include "tests/game_scene/model_fixture.h"
#include "tests/graphics/graphics_test_support.h"
#include "basic/source/win32/win32_data.h"
#include "sources/input_codes.h"
#include "basic/source/text_manager.h"
#include "sources/game_text.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"
#include "sources/minigames/mini_game.h"
#include "sources/objects/billboard.h"
#include "sources/objects/button_ex.h"
#include "sources/objects/game_object_types.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/line_render.h"
#include "sources/objects/trash_manager.h"
#include "tests/game/game_object_fixture.h"
#include "tests/game/location_fixture.h"
#include "tests/game/message_recorder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mg_test {

using location_test::At;

// A location whose script calls are recorded instead of run.
class cRecordingLocation : public cGameLocation {
public:
    using cGameLocation::cGameLocation;
    void CallFunction(const std::string& function, int32_t argument) override
    {
        calls.push_back(function + "(" + std::to_string(argument) + ")");
        if (onCall)
            onCall(function);
    }
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;
};

class MiniGameTest : public location_test::LocationTest {
protected:
    void SetUp() override
    {
        cWin32Data::GetInstance()->SetCounter(&mClock);
        LocationTest::SetUp();
        Scene("gui", "<object name=\"diary\" marker=\"*\"/>\n<object name=\"hint\" marker=\"*\"/>\n"
                     "<object name=\"exit\" marker=\"*\"/>\n<object name=\"skip\" marker=\"*\"/>\n"
                     "<object name=\"hint1\" marker=\"*\"/>\n<text name=\"gametext\" marker=\"*\"/>\n");
        GameSrand(1);
    }
    void TearDown() override
    {
        // Minigames under the camera (the developer start); those under a
        // location go with it.
        while (cMiniGame::Current)
            delete cMiniGame::Current;
        mHall = nullptr;
        for (const cTextKey& key : mKeyTexts)
            cTextManager::GetInstance()->AddText(key.section, key.group, key.key, u"");
        LocationTest::TearDown();
        mMouse->SetButton(0, false);
        cWin32Input::GetInstance()->Update(0.0f);
        cWin32Input::GetInstance()->Update(0.0f);
        cWin32Data::GetInstance()->SetCounter(nullptr);
    }

    // The game's in-game interface, built by its link from "gui" (after
    // Open) the first time it is asked for; out of the scene's update, so
    // only what the minigame asks of it changes it.
    cGameInterface* Gui()
    {
        if (!mGame->GetInterface()) {
            mGame->GetInterfaceLink().Show();
            mScene->FlushQueue();
            mGame->GetInterface()->SetParent(nullptr);
        }
        return cGameInterface::Get();
    }
    // What the minigame switched on the interface: the search panel, the
    // minigame mode (its exit button) and the diary button.
    std::string GuiState()
    {
        cGameInterface* gui = Gui();
        if (!gui)
            return "no interface";
        const cSceneObject* exit = gui->FindByMarker("exit");
        const cSceneObject* diary = gui->FindByMarker("diary");
        return std::string("ispy:") + (gui->TestMode(cGameInterface::kIspyPanelShown) ? "1" : "0") +
               " mode:" + (exit && exit->IsVisible() ? "1" : "0") +
               " diary:" + (diary && diary->IsEnabled() ? "1" : "0");
    }
    cMiniGame* InterfaceMinigame() { return dynamic_cast<cMiniGame*>(Gui()->GetOpenMinigame()); }
    // The interface's "gametext" line.
    std::string GameText() { return Gui()->FindByMarker("gametext")->GetProperties().GetString("text"); }
    void ClearGameText() { Gui()->SetGameText(std::string()); }
    // Texts that read as their own keys, "section/group/key", so the line
    // shows which text was asked for; put back to empty afterwards.
    void KeyTexts(const std::string& section, const std::string& group, std::initializer_list<std::string> keys)
    {
        for (const std::string& key : keys) {
            const cTextKey id{cNameId(section), cNameId(group), cNameId(key)};
            cTextManager::GetInstance()->AddText(id.section, id.group, id.key,
                                                 GameUtf8ToWide(section + "/" + group + "/" + key));
            mKeyTexts.push_back(id);
        }
    }

    // The top location "hall" (its description must be written), current
    // in the game and in the store, run, under the interface.
    cRecordingLocation* Hall()
    {
        if (mWithInterface)
            Gui();
        if (!mHall) {
            mHall = new cRecordingLocation(cNameId("hall"), nullptr);
            mHall->SetParent(mScene->GetRoot());
            if (mStore)
                mStore->currentLocation = "hall";
            mHall->Run();
            mHall->calls.clear();
        }
        return mHall;
    }

    static int Frames(float seconds, float step) { return static_cast<int>(seconds / step + 0.5f); }
    // Frames of the scene update, the clock moving along.
    void Run(float seconds, float step = 0.05f)
    {
        for (int frame = Frames(seconds, step); frame > 0; --frame) {
            mClock.ms += static_cast<int64_t>(step * 1000.0f + 0.5f);
            mScene->Update(step);
        }
    }
    // Frames with input: the button as it is, the minigame's input step,
    // then the scene update.
    void Play(cMiniGame* minigame, float seconds, float step = 0.05f)
    {
        for (int frame = Frames(seconds, step); frame > 0; --frame) {
            mClock.ms += static_cast<int64_t>(step * 1000.0f + 0.5f);
            cWin32Input::GetInstance()->Update(step);
            minigame->ProcessInput();
            mScene->Update(step);
        }
    }

    // Played frames until the test holds, at most the seconds given.
    bool PlayUntil(cMiniGame* minigame, const std::function<bool()>& done, float seconds, float step = 0.05f)
    {
        for (int frame = Frames(seconds, step); frame > 0; --frame) {
            if (done())
                return true;
            Play(minigame, step);
        }
        return done();
    }

    cManualCounter mClock;
    cRecordingLocation* mHall = nullptr; // deleted by the location fixture
    // Off for a developer start, which runs without the interface.
    bool mWithInterface = true;
    std::vector<cTextKey> mKeyTexts;
};

// With a headless graphics device, for minigames that read pictures as
// data.
class MiniGamePictureTest : public MiniGameTest {
protected:
    void SetUp() override
    {
        cDirectGraphics::SetGpuSystemFactory([] { return std::make_unique<platform::HeadlessGpuSystem>(); });
        MiniGameTest::SetUp();
        cDisplayMode design;
        design.width = 1024;
        design.height = 768;
        ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, 1024, 768}, 0, 0));
    }
    void TearDown() override
    {
        MiniGameTest::TearDown();
        mPictures.clear();
        cDirectGraphics::GetInstance()->Shutdown();
        cDirectGraphics::SetGpuSystemFactory(nullptr);
    }
    // A picture whose pixel at scene point (x, y) the function gives (ARGB);
    // the texture's row 0 is the top.
    void AddPicture(const char* name, uint32_t width, uint32_t height, const std::function<uint32_t(int, int)>& argb)
    {
        const std::string png =
            MakePng(width, height, [&](uint32_t x, uint32_t t) { return argb(int(x), int(height - 1 - t)); });
        mPictures.push_back(std::make_unique<cImageTextureResource>(
            cNameId(name), std::make_unique<cBytesDataAccessor>(png), GetTextureTypeKey()));
    }

    std::vector<std::unique_ptr<cResource>> mPictures;
};

// While it lives, the scene makes the game's own object types (quad and
// line renders, the game's particles, ...); the scene's own come back
// afterwards.
class cGameTypesInstalled {
public:
    cGameTypesInstalled()
    {
        for (size_t i = 0; i < mSaved.size(); ++i)
            mSaved[i] = {Keys()[i], cGameScene::GetInstance()->FindFactory(Keys()[i])};
        RegisterGameObjectTypes();
    }
    ~cGameTypesInstalled()
    {
        for (const auto& [key, factory] : mSaved)
            cGameScene::GetInstance()->RegisterFactory(key, factory);
    }

private:
    static std::array<cNameId, 7> Keys()
    {
        return {GetTrashManagerTypeKey(), GetBillboardTypeKey(), GetGameParticlesTypeKey(), GetObjectTypeKey(),
                GetLineRenderTypeKey(),   GetButtonExTypeKey(),  GetInventorySlotTypeKey()};
    }
    std::array<std::pair<cNameId, SceneObjectFactory>, 7> mSaved;
};

} // namespace mg_test
