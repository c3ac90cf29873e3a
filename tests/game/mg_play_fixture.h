#pragma once
// Playing a minigame by input alone: frames of scripted mouse input through
// the scene's input pass and update, the application clock moving along.
// The minigame hangs under a plain object of the root, as in the developer
// start; "particles" objects of the descriptions are the game's.

#include "game_scene/source/game_scene.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/objects/game_object_types.h"
#include "sources/objects/game_particles.h"
#include "tests/game/mg_fixture.h"

#include <string>

namespace mg_test {

class MiniGamePlayTest : public MiniGameTest {
protected:
    void SetUp() override
    {
        MiniGameTest::SetUp();
        mParticlesFactory = mScene->FindFactory(GetGameParticlesTypeKey());
        mScene->RegisterFactory(GetGameParticlesTypeKey(), &CreateSceneObject<cGameParticles>);
        Scene("mg_finish", "<object name=\"panel\"/>\n");
    }
    void TearDown() override
    {
        MiniGameTest::TearDown();
        delete mHolder;
        mHolder = nullptr;
        mScene->RegisterFactory(GetGameParticlesTypeKey(), mParticlesFactory);
    }

    // The minigame of the type under the holder, shown and run into its
    // working state.
    template <class T>
    T* Start(const char* type)
    {
        if (!mHolder)
            mHolder = new cSceneObject(cNameId("mg_holder"), mScene->GetRoot());
        if (mWithInterface)
            Gui();
        auto* minigame = dynamic_cast<T*>(OpenMinigame(cNameId(type), mHolder, false));
        EXPECT_NE(minigame, nullptr) << type;
        if (minigame)
            Run(cMiniGame::kFadeSeconds + 0.05f);
        return minigame;
    }

    // One frame: the button as given, the input pass from the holder down
    // (the camera's pass would take the ray from a cursor with no viewport),
    // then the update.
    void Tick(bool leftDown, float dt = 0.05f)
    {
        mMouse->SetButton(0, leftDown);
        cWin32Input::GetInstance()->Update(dt);
        PointAt(mPointX, mPointY);
        mHolder->DispatchInput(true);
        mClock.ms += static_cast<int64_t>(dt * 1000.0f + 0.5f);
        mScene->Update(dt);
    }
    void MoveTo(float x, float y)
    {
        mPointX = x;
        mPointY = y;
        PointAt(x, y);
    }
    void Press(float x, float y)
    {
        MoveTo(x, y);
        Tick(true);
        Tick(false);
    }
    // A key of the keyboard pressed and let go.
    void PressKey(int code)
    {
        mMouse->SetKey(code, true);
        Tick(false);
        mMouse->SetKey(code, false);
        Tick(false);
    }

    float mPointX = -1000.0f;
    float mPointY = -1000.0f;
    cSceneObject* mHolder = nullptr;
    SceneObjectFactory mParticlesFactory = nullptr;
};

} // namespace mg_test
