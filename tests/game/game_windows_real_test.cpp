// The difficulty panel, a dialogue line and the diary of the sample content
// drawn on a real OpenGL context and read back from the frame. With
// CF_SNAP_DIR set, each frame is also written there as a PNG.
#include "game_windows_fixture.h"

#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "sound/source/dsound/snd.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/menus/difficulty_menu.h"
#include "sources/windows/diary_window.h"
#include "tests/game_scene/offscreen_graphics.h"
#include "tests/graphics/graphics_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace windows_test;

namespace {

constexpr int32_t kWindowWidth = 1024, kWindowHeight = 768;
const std::string kContent =
    std::filesystem::weakly_canonical(std::filesystem::path(CF_TEST_DATA_DIR) / "../../../content").string() + "/";
const char* const kLists[] = {"game_pack", "lang_pack", "audio_pack"};

class GameWindowsRealTest : public GameWindowsTest {
protected:
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        std::string why;
        if (!StartOffscreenGraphics(kWindowWidth, kWindowHeight, &why))
            GTEST_SKIP() << "no OpenGL context: " << why;
        mStarted = true;
        // The game opened lists of these names in the working folder: the
        // content's take their place.
        for (const char* list : kLists) {
            cResourceManager::Acquire()->RemoveContainer(list);
            ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(kContent + list));
        }
        ApplyFontsAndTexts();
    }
    void TearDown() override
    {
        GameWindowsTest::TearDown();
        if (!mStarted)
            return;
        // The menu's music and the page sound hold their sounds: they end
        // before the lists that hold them go.
        cSnd::GetInstance()->GetMusic().RemoveAll();
        cSnd::GetInstance()->GetEffects().RemoveAll();
        // The configured fonts live in the lists' containers.
        cDirectGraphicsText::GetInstance()->ClearFonts();
        for (const char* list : kLists)
            cResourceManager::Acquire()->RemoveContainer(kContent + list);
        StopOffscreenGraphics();
    }

    // The fonts and text tables the content's configuration names.
    static void ApplyFontsAndTexts()
    {
        cResourceHandle<cXmlResource> config("config");
        ASSERT_TRUE(config && config->GetDocument());
        for (const cXmlNode* element = config->GetDocument()->root.firstChild; element; element = element->next) {
            const std::string kind = element->name.GetString();
            for (const cXmlNode* child = element->firstChild; child; child = child->next) {
                const std::string name = GetXmlAttributeText(child, "name", "");
                if (kind == "fonts" && !name.empty())
                    cDirectGraphicsText::GetInstance()->AddFont(
                        std::atoi(GetXmlAttributeText(child, "id", "0").c_str()), cNameId(LowerCase(name)));
                if (kind == "texts")
                    if (cResourceHandle<cTextsResource> texts(name.c_str()); texts)
                        cTextManager::GetInstance()->AddTexts(texts->GetItems());
            }
        }
    }

    // Scene updates covering the seconds, then one frame read back.
    void Run(float seconds, const char* snapName)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f)
            mScene->Update(0.02f);
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(DrawSceneFrame(&mPixels, &width, &height));
        ASSERT_EQ(width, uint32_t(kWindowWidth));
        if (const char* folder = std::getenv("CF_SNAP_DIR"))
            Snap(std::string(folder) + "/" + snapName + ".png");
    }
    // Red, green, blue at a scene point (y up).
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &mPixels[(size_t(kWindowHeight - 1 - y) * kWindowWidth + size_t(x)) * 4];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    static int Brightness(uint32_t rgb) { return int((rgb >> 16) & 255) + int((rgb >> 8) & 255) + int(rgb & 255); }
    // Pixels in the rectangle brighter (or darker) than the limit.
    int Count(int x0, int y0, int x1, int y1, bool brighter, int limit) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += brighter ? Brightness(At(x, y)) > limit : Brightness(At(x, y)) < limit;
        return n;
    }
    void Snap(const std::string& path)
    {
        std::vector<uint8_t> opaque = mPixels;
        for (size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        std::ofstream(path, std::ios::binary) << EncodeImage(kWindowWidth, kWindowHeight, opaque);
    }

    bool mStarted = false;
    std::vector<uint8_t> mPixels;
};

} // namespace

TEST_F(GameWindowsRealTest, TheDifficultyPanelSlidesUpOverTheMainMenuOnTheFirstStart)
{
    auto* menu = new cDifficultyMenu(cNameId("mainmenu"), mScene->GetCamera());
    menu->Show();
    Run(0.5f, "menu");
    const uint32_t before = At(512, 384);

    menu->FindByMarker("start")->FireEvent(cNameId("on_click"));
    Run(0.5f, "difficulty");
    // The panel's dark fill where the menu's gradient was; its buttons below
    // the title.
    EXPECT_NE(At(512, 384), before);
    EXPECT_LT(Brightness(At(300, 300)), 150) << std::hex << At(300, 300);
    EXPECT_GT(Count(300, 380, 720, 420, true, 400), 50) << "the title's letters";
    EXPECT_EQ(mStore->variables["global"]["tutorial"], "1");
}

TEST_F(GameWindowsRealTest, ADialogueLineShowsInItsSpeakersBox)
{
    mStore->currentLocation = "hall";
    mStore->dialogueQueue = {"arrival"};
    cDialogueManager dialogues;
    dialogues.Update(0.0f);
    ASSERT_EQ(dialogues.GetSpeakerWindows().size(), 2u);
    for (int i = 0; i < 40; ++i) {
        mScene->Update(0.02f);
        dialogues.Update(0.02f);
    }
    Run(0.1f, "dialogue");
    cWindow* butler = dialogues.GetSpeakerWindows().at("butler");
    EXPECT_EQ(butler->FindByMarker("message")->GetProperties().GetString(cNameId("text")),
              "Welcome to Copperfen Manor, miss.");
    // The butler's portrait has arrived at the left and his box holds
    // light letters; the maid's box, still silent, holds none.
    EXPECT_GT(Count(330, 460, 830, 540, true, 450), 100);
    EXPECT_LT(Count(200, 190, 690, 270, true, 450), 10);
}

TEST_F(GameWindowsRealTest, TheDiaryShowsItsFirstPageAndTurnsToTheNext)
{
    mStore->variables["window_diary"]["day"] = "3";
    auto* diary = new cDiaryWindow(cNameId("window_diary"), mScene->GetCamera());
    diary->Show();
    Run(0.5f, "diary");
    EXPECT_GT(Brightness(At(200, 600)), 600) << "the cream of the page";
    const int firstPage = Count(160, 300, 480, 500, false, 300);
    EXPECT_GT(firstPage, 100) << "the first page's dark letters";

    diary->PageForward();
    Run(0.5f, "diary_page2");
    EXPECT_EQ(diary->GetPage(), 2);
    EXPECT_GT(Count(160, 300, 480, 500, false, 300), 100) << "the second page's letters";
}
