#pragma once
// Widgets driven by a scripted mouse and keyboard: the input service reads
// a scripted source, the scene's mouse ray is set by the test, and sounds
// play into the null sound service.

#include "graphics/source/directx/win32_input.h"
#include "platform/input/scripted_input_source.h"
#include "sound/source/dsound/snd_channel.h"
#include "tests/sound/null_sound.h"

#include "scene_test_util.h"

#include <memory>

class WidgetTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The sound service must exist over the null output before any
        // sound resource loads.
        sound_test::GetNullSound();
        auto source = std::make_unique<platform::ScriptedInputSource>();
        mInput = source.get();
        ASSERT_TRUE(cWin32Input::GetInstance()->Initialize(std::move(source)));
        Frame();
    }
    void TearDown() override
    {
        sound_test::GetNullSound().snd->GetEffects().RemoveAll();
        cWin32Input::GetInstance()->Initialize(std::make_unique<platform::ScriptedInputSource>());
        SceneTest::TearDown();
    }

    // One input frame.
    void Frame(float seconds = 0.016f) { cWin32Input::GetInstance()->Update(seconds); }
    void Press()
    {
        mInput->SetButton(0, true);
        Frame();
    }
    void Release()
    {
        mInput->SetButton(0, false);
        Frame();
    }
    // A ray straight into the screen through (x, y).
    void PointAt(float x, float y) { mScene->SetMouseRay(cRay{{x, y, -100.0f}, {0.0f, 0.0f, 200.0f}}); }
    void PointAway() { PointAt(-5000.0f, -5000.0f); }

    // The sounds started in the effects group so far.
    std::vector<cSndChannel*> EffectChannels() { return sound_test::GetNullSound().snd->GetEffects().GetChannels(); }

    // Gives the object the box (x0, y0) - (x1, y1) at z -1..1 and brings its
    // world state up to date.
    static void Place(cSceneObject* object, float x0, float y0, float x1, float y1)
    {
        cBoundingBox box;
        box.min = cVector3(x0, y0, -1.0f);
        box.max = cVector3(x1, y1, 1.0f);
        object->GetCollision().SetLocalBox(box);
        object->UpdateWorldState(true, true);
    }

    platform::ScriptedInputSource* mInput = nullptr; // owned by the input service
};
