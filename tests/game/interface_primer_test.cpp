// The first location's load with no interface yet: where frames are drawn,
// the loader holds the interface's pictures loaded (and has them drawn once)
// before the hand-over builds the interface on the main thread; the copy
// that held them goes once the interface holds them. Without frames no copy
// is built.

#include "script_fixture.h"

#include "game_scene/source/scene_loader_base.h"
#include "graphics/source/directx/gscene_resource.h"
#include "sources/location/scene_object_link.h"
#include "sources/objects/game_object_types.h"
#include "tests/game_scene/offscreen_graphics.h"

#include <chrono>
#include <thread>

using namespace location_test;
using script_test::ScriptTest;

namespace {

class InterfacePrimer : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        RegisterGameObjectTypes(); // the interface's slots
        CopySampleModel("ui");
        Scene("gui", "<geometry name=\"bar\" model=\"ui.gui_bar\"/>\n<inventory name=\"slot1\"/>\n");
        Scene("den", "<object name=\"lamp\"/>\n");
        Open();
    }
    void TearDown() override
    {
        SettleLoaders();
        mGame->GetInterfaceLink().DeleteWindow();
        ScriptTest::TearDown();
        if (mGraphics)
            StopOffscreenGraphics();
    }

    static int InterfaceModelReferences()
    {
        const cResource* model = cGSceneResource::GetRegistry().Find(cNameId("ui"));
        return model ? model->GetRefCount() : 0;
    }

    // Plays frames until the stored location is current; how many of them
    // had the interface's model loaded before the interface existed.
    int LoadDen(bool drawFrames)
    {
        mStore->currentLocation = "den";
        mGame->SetPlaying(true);
        int heldAhead = 0;
        for (int i = 0; i < 300 && !mGame->GetCurrentLocation(); ++i) {
            mGame->Update(0.016f);
            if (!mGame->GetInterface() && InterfaceModelReferences() > 0)
                ++heldAhead;
            if (drawFrames)
                mGame->Render();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        SettleLoaders();
        return heldAhead;
    }

    bool mGraphics = false;
};

TEST_F(InterfacePrimer, RealTheFirstLocationsLoadHoldsTheInterfacesPicturesUntilTheInterfaceHoldsThem)
{
    std::string why;
    mGraphics = StartOffscreenGraphics(1024, 768, &why);
    if (!mGraphics)
        GTEST_SKIP() << "no OpenGL context: " << why;
    EXPECT_GT(LoadDen(true), 0);
    ASSERT_NE(mGame->GetCurrentLocation(), nullptr);
    ASSERT_NE(mGame->GetInterface(), nullptr);
    // No copy is left holding them: they go with the interface.
    mGame->GetInterfaceLink().DeleteWindow();
    EXPECT_EQ(InterfaceModelReferences(), 0);
}

TEST_F(InterfacePrimer, WithoutFramesDrawnTheInterfacesPicturesLoadWithTheInterface)
{
    EXPECT_EQ(LoadDen(false), 0);
    ASSERT_NE(mGame->GetInterface(), nullptr);
    EXPECT_GT(InterfaceModelReferences(), 0);
    mGame->GetInterfaceLink().DeleteWindow();
    EXPECT_EQ(InterfaceModelReferences(), 0);
}

} // namespace
