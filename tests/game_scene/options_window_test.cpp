/*
 * Works the options window the way a player would, through sliders, check boxes, buttons and the
 * escape key, and checks what it does to volumes, cursor, quality, display mode and the settings
 * file. Since these live in objects shared by the whole program, the fixtures set them to known
 * values and put them back. OptionsWindowTest builds the window from a short description;
 * OptionsSettingsTest adds a game base over temporary folders, needed where settings are written.
 * A test sets the live values first, then shows the window, which loads them, and leaves through
 * ok, cancel or Hide.
 */
#include "game_scene/source/options_window.h"

#include "basic/source/config.h"
#include "basic/source/win32/folders.h"
#include "game_scene/source/game_base.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "resource_man/source/resource_manager.h"
#include "tests/basic/log_place_guard.h"
#include "tests/basic/temp_folder.h"
#include "game_scene/source/button_check.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/slider.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/input/key_codes.h"
#include "screen_fixture.h"

namespace {

// The window finds its parts by marker, so the names may differ from the markers freely.
const char* const kOptions =
    "<slider name=\"sound_slider\" marker=\"sound\"><object name=\"knob\" object=\"button\"/></slider>"
    "<slider name=\"music_slider\" marker=\"music\"><object name=\"knob\" object=\"button\"/></slider>"
    "<button_check name=\"fs\" marker=\"fullscreen\"/>"
    "<button_check name=\"cur\" marker=\"cursor\"/>"
    "<button_check name=\"lq\" marker=\"low_quality\"/>"
    "<button_check name=\"wide\" marker=\"widescreen\"/>"
    "<button name=\"ok_button\" marker=\"ok\"/>"
    "<button name=\"cancel_button\" marker=\"cancel\"/>";

class OptionsWindowTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Full volume is the value that cancel must restore in tests that set none themselves.
        effects().SetVolume(1.0f);
        music().SetVolume(1.0f);
        SetLowQuality(false);
        cCursor::GetInstance()->SetUseSystemCursor(true);
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // Not every test starts the device, so it is shut down only if there is one.
        if (cDirectGraphics::GetDevice())
            cDirectGraphics::GetInstance()->Shutdown();
        SetLowQuality(false);
    }
    cOptionsWindow* Make(const std::string& objects = kOptions)
    {
        // The description must exist under the window's name before the constructor runs, as the
        // window builds its parts from it.
        Describe("window_options", objects);
        return new cOptionsWindow(cNameId("window_options"), mRoot);
    }
    static cSndGroup& effects() { return sound_test::GetNullSound().snd->GetEffects(); }
    static cSndGroup& music() { return sound_test::GetNullSound().snd->GetMusic(); }
    // The cast is unchecked: the caller must pass a check box that exists, and likewise a slider
    // for Cur.
    static bool Checked(cSceneObject* box) { return static_cast<cButtonCheck*>(box)->GetChecked(); }
    static int32_t Cur(cSceneObject* slider) { return static_cast<cSlider*>(slider)->GetCur(); }

    // A member and not a local, so it is still there while TearDown takes the window and its
    // buttons apart.
    std::unique_ptr<sound_test::TestSound> mPreview;
};

// A game base of its own over a temp user folder and an empty work folder,
// so the settings the window writes are the test's.
class OptionsSettingsTest : public OptionsWindowTest {
protected:
    // Fills in the functions a game must supply with empty ones; the settings come from the base
    // class.
    class cBareGame : public cGameBase {
    public:
        bool Update(float) override { return true; }
        void Idle(float) override {}
        void Render() override {}
    };

    void SetUp() override
    {
        OptionsWindowTest::SetUp();
        // Saved before it is changed, so TearDown can put the former folder back.
        mSavedRoot = GetUserDataFolder();
        SetUserDataFolder(mUser.Str() + "/");
        SetLogFolder(mLog.Str() + "/");
        ASSERT_TRUE(PushFolder(mWork.Str()));
        // Set after the assertion, which leaves SetUp on failure; TearDown then does not pop a
        // folder that was never pushed.
        mPushed = true;
    }
    void TearDown() override
    {
        // The game goes while its user folder is still the temporary one. The work folder is
        // popped here as well, before the members that hold the temporary folders are destroyed.
        mGame.reset();
        cDirectGraphicsText::GetInstance()->ClearFonts();
        cResourceManager::GetInstance()->RemoveAllContainers();
        if (mPushed)
            PopFolder();
        SetUserDataFolder(mSavedRoot);
        OptionsWindowTest::TearDown();
    }
    std::string SettingsPath() const { return (mUser.Path() / "quillbox" / "Copperfen_Manor" / "config.xml").string(); }
    std::string Log() const { return ReadWholeFile(mLog.File("log.txt")); }

    std::unique_ptr<cBareGame> mGame;
    TempFolder mUser, mWork, mLog;

private:
    // Declared after mLog, so it is destroyed before the folder that the log was sent to.
    LogPlaceGuard mLogPlace;
    std::string mSavedRoot;
    bool mPushed = false;
};

} // namespace

// The settings are written as the window closes, either way: a crash or a
// kill after it keeps what the player chose, and a failed write is logged.
TEST_F(OptionsSettingsTest, ClosingTheWindowWritesTheSettingsAtOnce)
{
    mGame = std::make_unique<cBareGame>();
    // Constructing a game base makes it the current one, and destroying it at the end clears that
    // again.
    ASSERT_EQ(cGameBase::GetCurrent(), mGame.get());
    cOptionsWindow* options = Make();
    // Reads the file itself and not the settings in memory. The 9 is the opening bracket plus the
    // 8 characters from the space to the quote; four characters are returned, so 0.4 reads "0.40"
    // and false reads "fals".
    const auto saved = [this](const char* key) {
        const std::string text = ReadWholeFile(SettingsPath());
        const size_t at = text.find(std::string("<") + key + " value=\"");
        return at == std::string::npos ? std::string("(none)") : text.substr(at + std::strlen(key) + 9, 4);
    };

    options->Show();
    static_cast<cSlider*>(options->GetSoundSlider())->SetValue(40);
    Click(options->FindByMarker("ok"));
    EXPECT_EQ(saved("sound.volume"), "0.40");

    options->Show();
    static_cast<cSlider*>(options->GetMusicSlider())->SetValue(20);
    static_cast<cButtonCheck*>(options->GetCursorBox())->Click();
    Click(options->FindByMarker("cancel"));
    EXPECT_EQ(saved("music.volume"), "1.00") << "cancel put the volume back";
    EXPECT_EQ(saved("system_cursor"), "fals") << "the cursor stays as clicked";

    // Closed by a button of a derived window (the game menu's main menu).
    options->Show();
    static_cast<cSlider*>(options->GetMusicSlider())->SetValue(70);
    // Hide alone is neither ok nor cancel: the volume stays at 0.70 and is written all the same.
    options->Hide();
    EXPECT_EQ(saved("music.volume"), "0.70");

    // A folder where the file goes: the window still closes, the log says why.
    std::filesystem::remove(SettingsPath());
    // A folder with something in it now has the file's name, so the file can be neither opened nor
    // replaced.
    std::filesystem::create_directories(SettingsPath() + "/inside");
    options->Show();
    Click(options->FindByMarker("ok"));
    EXPECT_EQ(options->GetState(), cWindow::kDisappearing);
    EXPECT_NE(Log().find("cannot write the settings file " + mGame->GetSettings().GetFilePath()), std::string::npos)
        << Log();

    mGame.reset();
    EXPECT_EQ(cGameBase::GetCurrent(), nullptr);
}

TEST_F(OptionsWindowTest, BuildingChangesNoVolumeAndShowingLoadsTheLiveValues)
{
    // Not a whole percent on purpose: it shows both the rounding on show and that cancel returns
    // the exact value.
    effects().SetVolume(0.755f);
    music().SetVolume(0.3f);
    SetLowQuality(true);
    cCursor::GetInstance()->SetUseSystemCursor(false);

    cOptionsWindow* options = Make();
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.755f);
    EXPECT_EQ(static_cast<cSlider*>(options->GetSoundSlider())->GetMax(), 100);
    EXPECT_FALSE(options->IsShown());

    options->Show();
    EXPECT_TRUE(options->IsShown());
    // Shown as whole percent, which the volumes are rounded down to.
    EXPECT_EQ(Cur(options->GetSoundSlider()), 75);
    // Loading the slider also sets the live volume, so 0.755 becomes 0.75 as soon as the window
    // shows.
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.75f);
    EXPECT_EQ(Cur(options->GetMusicSlider()), 30);
    EXPECT_TRUE(Checked(options->GetLowQualityBox()));
    EXPECT_FALSE(Checked(options->GetCursorBox()));
    EXPECT_FALSE(Checked(options->GetFullScreenBox()));
    EXPECT_FALSE(Checked(options->GetWideBox()));
    EXPECT_FALSE(options->IsPreviewPending()) << "showing plays no preview";

    // Cancel gives back the volumes as they were before the window showed.
    static_cast<cSlider*>(options->GetMusicSlider())->SetValue(90);
    EXPECT_FLOAT_EQ(music().GetVolume(), 0.9f);
    Click(options->FindByMarker("cancel"));
    // Back to 0.755 and not 0.75, so the value must be remembered before the slider rounds it.
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.755f);
    EXPECT_FLOAT_EQ(music().GetVolume(), 0.3f);
    EXPECT_EQ(options->GetState(), cWindow::kDisappearing);
}

TEST_F(OptionsWindowTest, EveryWholePercentStaysAsItIsOverThreeOpenings)
{
    cOptionsWindow* options = Make();
    for (int32_t percent = 0; percent <= 100; ++percent) {
        // Many of these fractions have no exact float. 0.29f lies just below 0.29, and cutting off
        // 28.999999 would give 28, so rounding down needs a little tolerance.
        effects().SetVolume(float(percent) / 100.0f);
        // Opening more than once would show a loss that adds up, one percent each time.
        for (int opening = 0; opening < 3; ++opening) {
            options->Show();
            options->Hide();
        }
        EXPECT_EQ(Cur(options->GetSoundSlider()), percent);
        EXPECT_FLOAT_EQ(effects().GetVolume(), float(percent) / 100.0f);
    }
}

TEST_F(OptionsWindowTest, TheCursorAndLowQualityApplyAtOnceAndStayOnCancel)
{
    cOptionsWindow* options = Make();
    options->Show();
    static_cast<cButtonCheck*>(options->GetCursorBox())->Click();
    EXPECT_FALSE(cCursor::GetInstance()->GetUseSystemCursor());
    static_cast<cButtonCheck*>(options->GetLowQualityBox())->Click();
    EXPECT_TRUE(IsLowQuality());
    Click(options->FindByMarker("cancel"));
    // Unlike the volumes, these two are not put back by cancel.
    EXPECT_FALSE(cCursor::GetInstance()->GetUseSystemCursor());
    EXPECT_TRUE(IsLowQuality());
}

TEST_F(OptionsWindowTest, EscapeOnceWorkingIsCancelAndTheEscapeThatOpenedItIsNot)
{
    cOptionsWindow* options = Make();
    // A whole key press: held for one frame and dispatched, then released with a frame after it,
    // so that the next call counts as a new press.
    const auto escape = [this] {
        mInput->SetKey(platform::key::kEscape, true);
        Frame();
        mScene->DispatchInput();
        mInput->ReleaseAllKeys();
        Frame();
    };
    options->Show();
    ASSERT_EQ(options->GetState(), cWindow::kAppearing);
    escape(); // still held from the press that opened it
    EXPECT_EQ(options->GetState(), cWindow::kAppearing);
    // A window with no appearing clip to wait for starts working on its first update; from then on
    // escape means cancel.
    mScene->Update(0.1f); // no clips: working
    ASSERT_EQ(options->GetState(), cWindow::kWorking);
    static_cast<cSlider*>(options->GetSoundSlider())->SetValue(30);
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.3f);
    escape();
    EXPECT_EQ(options->GetState(), cWindow::kDisappearing);
    // 1.0 is the fixture's volume from before the window showed.
    EXPECT_FLOAT_EQ(effects().GetVolume(), 1.0f);
    // A closing window gives up the input, so the scene behind it can be used again.
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);
}

TEST_F(OptionsWindowTest, TheSoundPreviewPlaysOnceWhenTheMouseButtonIsReleased)
{
    // Kept by the fixture: the buttons' own sounds hold it until they go.
    mPreview = std::make_unique<sound_test::TestSound>("button", sound_test::PatternWav(44100));
    const sound_test::TestSound& preview = *mPreview;
    cOptionsWindow* options = Make();
    options->Show();
    auto* sound = static_cast<cSlider*>(options->GetSoundSlider());
    auto* musicSlider = static_cast<cSlider*>(options->GetMusicSlider());

    musicSlider->SetValue(20);
    options->Update(0.016f);
    EXPECT_TRUE(EffectChannels().empty()) << "the music slider has no preview";

    Press();
    // Two changes during one drag must lead to a single preview, while the volume follows at once.
    sound->SetValue(40);
    sound->SetValue(45);
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.45f);
    options->Update(0.016f);
    EXPECT_TRUE(EffectChannels().empty()) << "nothing while the button is held";

    Release();
    options->Update(0.016f);
    ASSERT_EQ(EffectChannels().size(), 1u);
    EXPECT_TRUE(effects().IsPlaying(preview.Handle()));
    // Another update shows that the pending preview was used up and does not start again.
    options->Update(0.016f);
    EXPECT_EQ(EffectChannels().size(), 1u);

    // A change while the preview still plays waits for it.
    sound->SetValue(50);
    options->Update(0.016f);
    EXPECT_EQ(EffectChannels().size(), 1u);
    // The request is kept, not dropped, while the first sound is still playing.
    EXPECT_TRUE(options->IsPreviewPending());
}

TEST_F(OptionsWindowTest, OkChangesTheDisplayModeOnlyWhenAFlagDiffers)
{
    cDisplayMode design;
    ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, 1024, 768}, 0, 0));
    cOptionsWindow* options = Make();
    options->Show();
    Click(options->FindByMarker("ok"));
    // Ok with boxes that match the current mode leaves the mode as it was.
    EXPECT_EQ(cDirectGraphics::GetInstance()->GetCurrentMode(), design);
    EXPECT_EQ(options->GetState(), cWindow::kDisappearing);

    options->Show();
    static_cast<cButtonCheck*>(options->GetWideBox())->Click();
    Click(options->FindByMarker("ok"));
    // The clicked flag changes and the full screen flag keeps its value.
    EXPECT_EQ(cDirectGraphics::GetInstance()->GetCurrentMode().wide, 1);
    EXPECT_EQ(cDirectGraphics::GetInstance()->GetCurrentMode().fullScreen, 0);
}

TEST_F(OptionsWindowTest, MissingPartsAreLeftOut)
{
    // A description with the ok button alone: no sliders and no boxes.
    Describe("window_options", "<button name=\"ok_button\" marker=\"ok\"/>");
    cDisplayMode design;
    ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, 1024, 768}, 0, 0));
    effects().SetVolume(0.5f);
    auto* options = new cOptionsWindow(cNameId("window_options"), mRoot);
    EXPECT_EQ(options->GetSoundSlider(), nullptr);
    EXPECT_EQ(options->GetLowQualityBox(), nullptr);
    options->Show();
    // With no slider to load, showing must not touch the volume.
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.5f);
    Click(options->FindByMarker("ok"));
    EXPECT_EQ(cDirectGraphics::GetInstance()->GetCurrentMode(), design) << "missing boxes keep the flags";

    // Without any description the window still works, empty.
    auto* bare = new cOptionsWindow(cNameId("no_such_options"), mRoot);
    bare->Show();
    // Called directly, as this window has no cancel button to click. Cancel has to cope with the
    // missing sliders and still leave the volume at 0.5.
    bare->OnCancel(nullptr);
    EXPECT_FLOAT_EQ(effects().GetVolume(), 0.5f);
}
