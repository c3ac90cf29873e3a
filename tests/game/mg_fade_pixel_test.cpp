// The minigame's fade drawn on a real OpenGL context: the whole minigame
// picture at the fade's alpha over the location under it.

#include "tests/game/mg_fixture.h"

#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gl_gpu.h"
#include "sources/minigames/mini_game_start.h"
#include "tests/game_scene/model_fixture.h"
#include "tests/graphics/graphics_test_support.h"

namespace {

using namespace mg_test;

// The floor quad in the test's scene text repeats this size in order to fill the picture, so the
// two have to change together.
constexpr int32_t kFadeWidth = 256, kFadeHeight = 192;

// Goes straight to the window's input step, past the minigame's own, so the test sees the fade and
// no game logic.
class cPlainMiniGame final : public cMiniGame {
public:
    cPlainMiniGame(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false) {}
    bool ProcessInput() override { return cWindow::ProcessInput(); }
};

cMiniGame* CreatePlain(cNameId name, cSceneObject* parent)
{
    return new cPlainMiniGame(name, parent);
}

class MiniGameFadeReal : public MiniGameTest {
protected:
    void SetUp() override
    {
        std::string why;
        // A trial context, dropped at once, decides whether the test can run at all. GTEST_SKIP
        // returns from here with mStarted still false.
        if (!platform::CreateOffscreenGpuSystem(&why))
            GTEST_SKIP() << "no OpenGL context: " << why;
        cDirectGraphics::SetGpuSystemFactory([] { return platform::CreateOffscreenGpuSystem(); });
        MiniGameTest::SetUp();
        cDisplayMode design;
        design.width = kFadeWidth;
        design.height = kFadeHeight;
        ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, kFadeWidth, kFadeHeight}, 0, 0));
        cDirectGraphics::GetInstance()->SetDepthTest(false);
        // Comes after Initialize so that the camera is set up with the 256 by 192 display in
        // place; TearDown sets it up again after Shutdown.
        mScene->SetupCamera();
        mStarted = true;
    }
    void TearDown() override
    {
        // TearDown runs after a skipped SetUp too, when there is no device or scene of this test
        // to take down.
        if (!mStarted)
            return;
        MiniGameTest::TearDown();
        cDirectGraphics::GetInstance()->Shutdown();
        cDirectGraphics::SetGpuSystemFactory(nullptr);
        mScene->SetupCamera();
    }

    // One frame of the scene; the pixels read back.
    void Draw()
    {
        // A step of zero updates the scene without moving the fade on, so drawing does not change
        // the alpha under test.
        mScene->Update(0.0f);
        uint32_t width = 0, height = 0;
        DrawSceneFrame(0xff000000, mPixels, width, height);
        ASSERT_EQ(width, uint32_t(kFadeWidth));
    }
    // ARGB at scene point (x, y), y up.
    uint32_t PixelAt(uint32_t x, uint32_t y) const
    {
        // The rows read back start at the top, so y = 20 is row 191 - 20 = 171. Alpha is forced to
        // full, as only the colour is compared.
        return ArgbAt(mPixels.data(), size_t(kFadeWidth) * 4, x, uint32_t(kFadeHeight - 1) - y) | 0xff000000u;
    }

    bool mStarted = false;
    std::vector<uint8_t> mPixels;
};

TEST_F(MiniGameFadeReal, MidpointDrawsTheMinigameAtHalfAlphaOverTheLocation)
{
    Write("red.png", MakePng(4, 4, [](uint32_t, uint32_t) { return 0xffff0000u; }));
    Write("blue.png", MakePng(4, 4, [](uint32_t, uint32_t) { return 0xff0000ffu; }));
    Write("fade.gscene",
          ModelFileBytes("<gscene>"
                         "<item name=\"floor\" texture=\"red\"><quad width=\"256\" height=\"192\"/></item>"
                         "<item name=\"box\" texture=\"blue\"><quad width=\"64\" height=\"64\"/></item>"
                         "</gscene>"));
    Scene("hall", "<geometry name=\"floor\" model=\"fade.floor\" " + At(0, 0, 50) + "/>\n");
    // Two overlapping parts: one picture, so the overlap is not darker.
    Scene("mg_plain", "<geometry name=\"box\" model=\"fade.box\" " + At(100, 60, 10) + "/>\n" +
                          "<geometry name=\"box2\" model=\"fade.box\" " + At(132, 60, 5) + "/>\n");
    Scene("mg_finish", "");
    Open();
    mGame->RegisterMinigame(cNameId("mg_plain"), &CreatePlain);
    cGameLocation* location = Hall();
    // Were the location still fading in, its own alpha would change the red that the half-faded
    // picture is measured against.
    Run(0.5f); // the location fades in
    ASSERT_EQ(location->GetState(), cWindow::kWorking);

    cMiniGame* minigame = OpenMinigame(cNameId("mg_plain"), location, false);
    ASSERT_NE(minigame, nullptr);
    mScene->Update(0.25f);
    mScene->Update(0.0f); // alpha from the timer at 0.25 of 0.5
    ASSERT_FLOAT_EQ(minigame->GetFadeColor().a, 0.5f);
    Draw();

    // Compares the three colour bytes and leaves out alpha. Half of 255 is 127.5, which may round
    // either way, hence the tolerance of 3.
    const auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 3)
                return false;
        return true;
    };
    EXPECT_TRUE(near(PixelAt(20, 20), 0xffff0000)) << std::hex << PixelAt(20, 20) << " beside the minigame";
    EXPECT_TRUE(near(PixelAt(110, 80), 0xff800080)) << std::hex << PixelAt(110, 80) << " the first part";
    // The boxes cover x from 100 to 164 and from 132 to 196, so 150 lies in both. Fading each part
    // by itself would blend blue twice here, leaving a quarter of the red (about 0xff4000bf) in
    // place of half.
    EXPECT_TRUE(near(PixelAt(150, 80), 0xff800080)) << std::hex << PixelAt(150, 80) << " where the parts overlap";
    EXPECT_TRUE(near(PixelAt(190, 80), 0xff800080)) << std::hex << PixelAt(190, 80) << " the second part";

    // Working: drawn as usual, fully.
    Run(0.3f);
    ASSERT_EQ(minigame->GetState(), cWindow::kWorking);
    Draw();
    EXPECT_TRUE(near(PixelAt(110, 80), 0xff0000ff)) << std::hex << PixelAt(110, 80);

    // Deleted in the middle of the fade out: the next frame has no trace.
    minigame->Hide();
    // Half of the 0.5 second fade out; the zero step inside Draw then brings the alpha up to date,
    // as the second update did for the fade in.
    mScene->Update(0.25f);
    Draw();
    EXPECT_TRUE(near(PixelAt(110, 80), 0xff800080)) << std::hex << PixelAt(110, 80) << " fading out";
    // The pointer is not used again after this. Plain red in the next frame shows that the
    // half-faded picture went with its minigame.
    delete minigame;
    Draw();
    EXPECT_TRUE(near(PixelAt(110, 80), 0xffff0000)) << std::hex << PixelAt(110, 80) << " gone";
}

} // namespace
