/*
 * Runs the application base against a temporary game folder: opening resource lists, reading and
 * saving settings, applying the game configuration, packing folders and ending the frame loop. A
 * test writes its files before it constructs a game, because the constructor already reads the
 * settings, opens the lists and applies the configuration; Initialize then looks at the command
 * line and calls Start. The resource lists, fonts and scene queue are shared by the whole process,
 * and the fixture empties them after each test. The stopped state of the frame loop is not reset
 * there, so the tests that quit skip themselves when it is already set.
 */
#include "game_scene/source/game_base.h"

#include "basic/source/config.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/system_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/message_box.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "sound/source/dsound/snd.h"
#include "tests/game_scene/game_base_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The text of attribute "v" of the root of the XML resource of that name.
std::string XmlValue(const char* name)
{
    // The resource is looked up by its bare name across all open lists, so the value shows which
    // list supplied it. A missing resource gives "(none)", a missing attribute an empty string.
    cResourceHandle<cXmlResource> xml(name);
    if (!xml || !xml->GetDocument())
        return "(none)";
    return GetXmlAttributeText(&xml->GetDocument()->root, "v", "");
}

std::string XmlFile(const std::string& value)
{
    // The value goes in unescaped, so it must hold no quote, ampersand or angle bracket.
    return "<r v=\"" + value + "\"/>";
}

// A game that records its start step.
class cProbeGame : public cGameBase {
public:
    using cGameBase::cGameBase;
    // The result is passed on by Initialize, so a test can make the start fail through
    // startResult.
    bool Start(const std::vector<std::string>& words) override
    {
        startWords = words;
        started = true;
        return startResult;
    }
    // True for the first 99 calls and false from the 100th on, so a loop that gets no quit request
    // does not run for good.
    bool Update(float) override { return ++frames < 100; }
    void Idle(float) override {}
    void Render() override {}

    std::vector<std::string> startWords;
    bool started = false;
    bool startResult = true;
    int frames = 0;
};

class GameBaseTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        // The base saves the current language for TearDown to restore, so it has to run before
        // "de" is set. With "de" in place a test without a settings file still has a known text
        // pack: lang_pack.de if it is there, else lang_pack.
        GameFolderTest::SetUp();
        cWin32Data::GetInstance()->SetLanguage("de");
    }
    void WriteSettings(const std::string& body)
    {
        // The settings lie under the user-data root and not in the game folder. They are read when
        // a game is constructed, so writing them later has no effect on that game.
        std::filesystem::create_directories(UserFolder());
        WriteWholeFile((UserFolder() / "config.xml").string(), body);
    }
};

} // namespace

TEST_F(GameBaseTest, ListsOpenInTheirOrderAndALaterOneReplacesASameNamedResource)
{
    const char* lists[] = {"game_pack", "lang_pack", "audio_pack", "splash", "add_textures"};
    // "shared" is in every list, "early" in the first two only.
    for (const char* list : lists)
        Write(std::string(list) + "/shared.xml", XmlFile(list));
    // Replacement goes resource by resource, not list by list: the three lists opened after
    // lang_pack have no "early", so the one from lang_pack stays visible.
    Write("game_pack/early.xml", XmlFile("game_pack"));
    Write("lang_pack/early.xml", XmlFile("lang_pack"));
    Write("game_pack/config.xml", "<config/>");

    cProbeGame game;
    // There is no lang_pack.de here, so the plain lang_pack is opened although the language is
    // "de".
    for (const char* list : lists)
        EXPECT_NE(cResourceManager::GetInstance()->FindContainer(list), nullptr) << list;
    EXPECT_EQ(XmlValue("shared"), "add_textures");
    EXPECT_EQ(XmlValue("early"), "lang_pack");
    EXPECT_EQ(cGameBase::ResourceListNames(),
              (std::vector<std::string>{"game_pack", "lang_pack", "audio_pack", "splash", "add_textures"}));
}

TEST_F(GameBaseTest, TheLanguageSettingChoosesTheTextPack)
{
    // Asked for at run time, so the case with an empty setting holds on a machine of any language.
    const std::string system = GetSystemLanguage();
    const struct {
        const char* setting; // "lang" in config.xml
        const char* present; // folder (or file, ending in "!") in the game folder
        // The pack named after the language if a folder or file of that name exists, else plain
        // lang_pack. With "de" set and only lang_pack.fr present the answer is lang_pack. An empty
        // setting takes the system language instead.
        std::string expected;
    } cases[] = {
        {"de", "lang_pack.de", "lang_pack.de"},
        {"de", "lang_pack.fr", "lang_pack"},
        {"fr", "lang_pack.fr!", "lang_pack.fr"},
        {"", "", "lang_pack." + system},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " / " + c.present);
        // The folder itself is the current folder and stays.
        for (const auto& entry : std::filesystem::directory_iterator(mWork.Path()))
            std::filesystem::remove_all(entry.path());
        std::string present = *c.present ? c.present : "lang_pack." + system;
        if (present.back() == '!') {
            present.pop_back();
            Write(present, "not a pack");
        } else {
            Write(present + "/texts.xml", XmlFile(present));
        }
        // Written anew for every case, because the game of the case before saved its own settings
        // over this file when it was destroyed.
        WriteSettings(std::string("<config><lang value=\"") + c.setting + "\"/></config>");

        cProbeGame game;
        EXPECT_EQ(cGameBase::LangPackName(), c.expected);
        // The list is registered even with nothing usable behind it: in the second case no
        // lang_pack folder exists, and in the third the file is not a pack.
        EXPECT_NE(cResourceManager::GetInstance()->FindContainer(c.expected), nullptr);
        // The lists outlive the game object, so they are closed here before the next case empties
        // the folder.
        cResourceManager::GetInstance()->RemoveAllContainers();
    }
}

TEST_F(GameBaseTest, TheSettingsAreReadBeforeTheListsAndSavedWhenTheGameGoes)
{
    WriteSettings("<config><lang value=\"de\"/><sound.volume value=\"0.25\"/></config>");
    {
        // The inner scope ends the game, and its destructor is what writes the settings file read
        // back below.
        cProbeGame game;
        EXPECT_EQ(game.GetSettings().GetLanguage(), "de");
        EXPECT_FLOAT_EQ(cSnd::GetInstance()->GetEffects().GetVolume(), 0.25f);
        cSnd::GetInstance()->GetMusic().SetVolume(0.5f);
        // The language saved is the one current when the game goes, so this change must win over
        // the "de" that was read.
        cWin32Data::GetInstance()->SetLanguage("fr");
    }
    cFileStream in((UserFolder() / "config.xml").string().c_str(), 3, 2, 2);
    cXmlDocument saved(in);
    auto value = [&](const char* key) { return GetXmlAttributeText(saved.root.FindChild(key), "value", "(none)"); };
    EXPECT_EQ(value("lang"), "fr");
    // Volumes are written with six decimals. 0.5 and 0.25 are exact in binary, so comparing them
    // as text holds.
    EXPECT_EQ(value("music.volume"), "0.500000");
    EXPECT_EQ(value("sound.volume"), "0.250000");
    // No device was made: the requested mode is saved as it was asked for.
    EXPECT_EQ(value("video.window"), "false");
    // The file read at the start had no video entries, so the width comes from the defaults and is
    // written out all the same.
    EXPECT_EQ(value("video.width"), "1024");
}

TEST_F(GameBaseTest, TheGameConfigurationRegistersFontsCursorsTextsAndTheTitle)
{
    // The configuration sets the title on the attached window, so the window must be there before
    // the game is constructed.
    cWin32Data::GetInstance()->AttachWindow(std::make_unique<platform::HeadlessWindow>(),
                                            std::make_unique<platform::ScriptedEventSource>());
    RegisterFontKind();
    Write("game_pack/arial.font", "");
    // Good entries stand beside incomplete ones: a font without a name, a font without an id, a
    // text table that does not exist, a second texts block and a title without a name. None of
    // them may keep the others from being applied.
    Write("game_pack/config.xml",
          "<config>"
          "<fonts><f id=\"3\" name=\"Arial\"/><f id=\"4\"/><f name=\"arial\"/></fonts>"
          "<texts><t name=\"menu\"/><t name=\"no_such_table\"/></texts>"
          "<texts><t name=\"patch\"/></texts>"
          "<title/>"
          "<cursors scene=\"cursor_set\"><c name=\"menu\" animation=\"spin\" speed=\"0.75\"/><c name=\"hand\"/>"
          "</cursors>"
          "</config>");
    Write("game_pack/cursor_set.resource",
          "<resource name=\"cursor_set\" type=\"resource_scene\"><object name=\"menu\"/><object name=\"hand\"/>"
          "<object name=\"wait\"/></resource>");
    Write("game_pack/menu.resource",
          "<resource name=\"menu\" type=\"texts\"><chapter><section>"
          "<i name=\"exit_title\" text=\"Leave?\"/><i name=\"exit_message\" text=\"Really?\"/>"
          "</section></chapter></resource>");
    // Read after "menu", so its exit_message replaces "Really?" with "Sure?", while exit_title,
    // which it lacks, keeps the text from "menu".
    Write("game_pack/patch.resource", "<resource name=\"patch\" type=\"texts\"><chapter><section>"
                                      "<i name=\"exit_message\" text=\"Sure?\"/></section></chapter></resource>");

    cProbeGame game;
    cDirectGraphicsText* text = cDirectGraphicsText::GetInstance();
    ASSERT_NE(text->GetFont(3), nullptr);
    // The configuration says "Arial"; the name comes back in lower case.
    EXPECT_EQ(text->GetFont(3)->GetName().GetString(), "arial");
    EXPECT_NE(text->GetFont(0), nullptr) << "an entry without an id takes 0";
    EXPECT_EQ(text->GetFontCount(), 2u) << "an entry without a name is skipped";
    EXPECT_EQ(cTextManager::GetInstance()->GetText(cTextKey("exit_title")), u"Leave?");
    EXPECT_EQ(cTextManager::GetInstance()->GetText(cTextKey("exit_message")), u"Sure?");
    // A title element without a name falls back to "game".
    EXPECT_EQ(cWin32Data::GetInstance()->GetWindow()->Title(), "game");
    // The cursor scene was loaded before the cursors were added.
    const cCursorEntry* menu = cCursor::GetInstance()->Find(cNameId("menu"));
    const cCursorEntry* hand = cCursor::GetInstance()->Find(cNameId("hand"));
    ASSERT_TRUE(menu && hand);
    EXPECT_NE(menu->object, nullptr);
    EXPECT_EQ(menu->animation, cNameId("spin"));
    EXPECT_FLOAT_EQ(menu->speed, 0.75f);
    EXPECT_EQ(hand->animation, cNameId()) << "no animation is no name";
    EXPECT_FLOAT_EQ(hand->speed, 0.0f);
    // The tables were referenced only while they were read.
    EXPECT_EQ(cTextsResource::GetRegistry().Find(cNameId("menu"))->GetRefCount(), 0);

    Write("game_pack/config.xml", "<config><title name=\"Copperfen Manor\"/></config>");
    // The configuration is read out of an open list, so the lists are closed and opened again to
    // see the changed file. ApplyGameConfig is then called directly, as no new game is
    // constructed.
    cResourceManager::GetInstance()->RemoveAllContainers();
    cGameBase::OpenResourceLists();
    EXPECT_TRUE(cGameBase::ApplyGameConfig());
    EXPECT_EQ(cWin32Data::GetInstance()->GetWindow()->Title(), "Copperfen Manor");
}

TEST_F(GameBaseTest, AMissingConfigurationIsReported)
{
    // Construction gets through without a config.xml; the failure shows in the result of the
    // direct call.
    cProbeGame game;
    EXPECT_FALSE(cGameBase::ApplyGameConfig());
}

TEST_F(GameBaseTest, PackModeWritesEveryListFolderAsAPackThatReadsBack)
{
    Write("game_pack/config.xml", "<config/>");
    Write("game_pack/a.xml", XmlFile("a"));
    // The game opens neither this folder nor lang_pack.fr by itself. Pack mode has to find them in
    // the game folder by name.
    Write("game_pack_extra/b.xml", XmlFile("b"));
    Write("audio_pack/c.xml", XmlFile("c"));
    Write("lang_pack/d.xml", XmlFile("d"));
    Write("lang_pack.de/d.xml", XmlFile("d.de"));
    Write("lang_pack.fr/d.xml", XmlFile("d.fr"));
    Write("splash/s.xml", XmlFile("s"));
    // An older, longer pack is replaced whole.
    Write("packed/audio_pack", std::string(100000, 'x'));

    cProbeGame game;
    // References the game holds into its lists outlive pack mode.
    cResourceHandle<cXmlResource> held("a");
    cResourceHandle<cXmlResource> heldText("d");
    // Packing replaces the normal run: Initialize returns false and Start is not reached. The
    // option is recognized although it is not the first word.
    EXPECT_FALSE(game.Initialize("-location -pack"));
    EXPECT_FALSE(game.started);
    ASSERT_TRUE(held && held->GetDocument());
    EXPECT_EQ(GetXmlAttributeText(&held->GetDocument()->root, "v", ""), "a");
    ASSERT_TRUE(heldText && heldText->GetDocument());
    // The handle was resolved with lang_pack.de open. Opening lang_pack.fr for packing must not
    // change what it shows.
    EXPECT_EQ(GetXmlAttributeText(&heldText->GetDocument()->root, "v", ""), "d.de");

    for (const char* pack : {"game_pack", "game_pack_extra", "audio_pack", "lang_pack", "lang_pack.de", "lang_pack.fr"})
        EXPECT_TRUE(Exists(std::string("packed/") + pack)) << pack;
    // Every list the game opens is packed, not only the three the story needs.
    EXPECT_TRUE(Exists("packed/splash"));
    // Writing over the old file without cutting it would leave its 100000 bytes; one small XML
    // file comes to far less.
    EXPECT_LT(Read("packed/audio_pack").size(), 1000u);
    // The lists the game opened stay open; the folders pack mode opened
    // itself are closed again.
    EXPECT_NE(cResourceManager::GetInstance()->FindContainer("game_pack"), nullptr);
    EXPECT_NE(cResourceManager::GetInstance()->FindContainer("lang_pack.de"), nullptr);
    EXPECT_EQ(cResourceManager::GetInstance()->FindContainer("game_pack_extra"), nullptr);
    EXPECT_EQ(cResourceManager::GetInstance()->FindContainer("lang_pack.fr"), nullptr);

    for (const auto& [pack, name, value] : {std::tuple{"game_pack", "a", "a"},
                                            {"game_pack_extra", "b", "b"},
                                            {"audio_pack", "c", "c"},
                                            {"lang_pack.fr", "d", "d.fr"}}) {
        const std::string path = std::string("packed/") + pack;
        // The handles refer to resources in the lists removed below, so they are released first.
        held.Reset();
        heldText.Reset();
        cResourceManager::GetInstance()->RemoveContainer(pack); // the folder of that name
        ASSERT_TRUE(cResourceManager::GetInstance()->AddContainer(path));
        EXPECT_TRUE(cResourceManager::GetInstance()->FindContainer(path)->IsPack());
        // lang_pack.de is still open and has a "d" as well. Reading d.fr shows that the pack,
        // added later, takes precedence over it.
        EXPECT_EQ(XmlValue(name), value) << pack;
        cResourceManager::GetInstance()->RemoveContainer(path);
    }
}

TEST_F(GameBaseTest, PackModeKeepsTheTextsTheGameHasAlreadyTaken)
{
    // The game's text table gives its described items up once the game has
    // read them; the pack is read from the files again.
    Write("game_pack/config.xml", "<config><texts><t name=\"words\"/></texts></config>");
    Write("lang_pack.de/texts.resource", "<resource name=\"words\" type=\"texts\"><chapter name=\"c\">"
                                         "<section name=\"s\"><i name=\"yes\" text=\"Ja\"/></section></chapter>"
                                         "</resource>");
    // The constructor applies the configuration and so moves the items of "words" into the text
    // table. Packing what is left in memory would lose "Ja".
    cProbeGame game;
    EXPECT_FALSE(game.Initialize("-pack"));
    // With the folder closed, "words" below can come only from the packed copy.
    cResourceManager::GetInstance()->RemoveContainer("lang_pack.de");
    ASSERT_TRUE(cResourceManager::GetInstance()->AddContainer("packed/lang_pack.de"));
    {
        // The braces release this reference before the list that holds the table is removed.
        cResourceHandle<cTextsResource> words("words");
        ASSERT_TRUE(words);
        ASSERT_EQ(words->GetItems().size(), 1u);
        EXPECT_EQ(words->GetItems()[0].text, u"Ja");
    }
    cResourceManager::GetInstance()->RemoveContainer("packed/lang_pack.de");
}

TEST_F(GameBaseTest, PackModePacksOnlyFoldersAndStillEndsWithoutThem)
{
    // The only entry with a list name is a plain file, so there is nothing to pack.
    Write("game_pack", "a pack file, not a folder");
    cProbeGame game;
    EXPECT_FALSE(game.Initialize("-pack"));
    // The target folder is made even when no pack goes into it, and the plain file is not copied
    // there.
    EXPECT_TRUE(std::filesystem::is_directory(mWork.Path() / "packed"));
    EXPECT_TRUE(std::filesystem::is_empty(mWork.Path() / "packed"));
}

TEST_F(GameBaseTest, WithoutPackModeStartGetsTheWordsAndDecides)
{
    Write("game_pack/config.xml", "<config/>");
    cProbeGame game;
    // "-packed" only begins like "-pack". Options are compared as whole words, so this starts
    // normally and Start gets all three words.
    EXPECT_TRUE(game.Initialize("-location hall -packed"));
    EXPECT_EQ(game.startWords, (std::vector<std::string>{"-location", "hall", "-packed"}));
    game.startResult = false;
    // Initialize can be called again on the same game; this time the refusal from Start comes back
    // as its result.
    EXPECT_FALSE(game.Initialize(""));
    EXPECT_FALSE(Exists("packed"));

    // Does not override Start, so this reaches the base version, which accepts the words and lets
    // the game run.
    struct cBareGame : cGameBase {
        bool Update(float) override { return false; }
        void Idle(float) override {}
        void Render() override {}
    } bare;
    EXPECT_TRUE(bare.Initialize("-level 3"));
}

TEST_F(GameBaseTest, TheDeviceIsReadyOnlyOnceItExists)
{
    Write("game_pack/config.xml", "<config/>");
    cProbeGame game;
    EXPECT_FALSE(game.IsDeviceReady());
    cDisplayMode design;
    ASSERT_TRUE(cDirectGraphics::GetInstance()->Initialize(design, {0, 0, 1024, 768}, 0, 0));
    EXPECT_TRUE(game.IsDeviceReady());
    cDirectGraphics::GetInstance()->Shutdown();
    // The answer follows the graphics singleton at the time of the call and is not remembered, so
    // it turns false again after the shutdown.
    EXPECT_FALSE(game.IsDeviceReady());
}

TEST_F(GameBaseTest, QuitWithoutConfirmationEndsTheLoopAfterThisFrame)
{
    if (cWin32Data::GetInstance()->IsStopped())
        GTEST_SKIP() << "this process has ended its frame loop already";
    Write("game_pack/config.xml", "<config/>");
    cWin32Data::GetInstance()->AttachWindow(std::make_unique<platform::HeadlessWindow>(),
                                            std::make_unique<platform::ScriptedEventSource>());
    struct cQuittingGame : cProbeGame {
        // Hides the 100-frame limit of the base and keeps returning true, so the quit request
        // alone can end this loop.
        bool Update(float) override
        {
            if (++frames == 3)
                RequestQuit(false);
            return true;
        }
    } game;
    cWin32Data::GetInstance()->Run(&game);
    // The request made during frame 3 lets that frame finish and allows no fourth.
    EXPECT_EQ(game.frames, 3);
}

TEST_F(GameBaseTest, QuitWithConfirmationAsksInTheYesNoBoxFirst)
{
    if (cWin32Data::GetInstance()->IsStopped())
        GTEST_SKIP() << "this process has ended its frame loop already";
    Write("game_pack/config.xml", "<config><texts><t name=\"menu\"/></texts></config>");
    Write("game_pack/menu.resource", "<resource name=\"menu\" type=\"texts\"><chapter><section>"
                                     "<i name=\"exit_title\" text=\"Leave?\"/></section></chapter></resource>");
    // The test finds the parts by their markers; the object names t, m, y and n play no part in
    // it.
    Write("game_pack/window_yn.resource",
          "<resource name=\"window_yn\" type=\"resource_scene\"><object name=\"t\" marker=\"title\"/>"
          "<object name=\"m\" marker=\"message\"/><button name=\"y\" marker=\"yes\"/>"
          "<button name=\"n\" marker=\"no\"/></resource>");
    cProbeGame game;
    ASSERT_TRUE(game.Initialize(""));
    // No frame loop runs here, so the scene's deferred work is carried out by hand before the box
    // is looked for.
    cGameScene::GetInstance()->FlushQueue();
    ASSERT_NE(GetYesNoBox(), nullptr);

    // Shows the box and returns at once. The loop is stopped by the handler of "yes", so neither
    // asking nor answering "no" may end it.
    game.RequestQuit(true);
    EXPECT_FALSE(cWin32Data::GetInstance()->IsStopped());
    EXPECT_TRUE(GetYesNoBox()->IsShown());
    EXPECT_EQ(GetYesNoBox()->FindByMarker("title")->GetProperties().Find("text").ToString(), "Leave?");
    GetYesNoBox()->FindByMarker("no")->FireEvent(cNameId("on_click"));
    EXPECT_FALSE(cWin32Data::GetInstance()->IsStopped());

    // While another box is on screen the request is dropped.
    GetYesNoBox()->SetState(cWindow::kHidden);
    ShowYesNoBox(u"other", u"question", cFunctorRef(), cFunctorRef());
    game.RequestQuit(true);
    EXPECT_EQ(GetYesNoBox()->FindByMarker("title")->GetProperties().Find("text").ToString(), "other");
    // This box was shown with empty handlers. Answering "yes" to it must not carry out the quit
    // request that was dropped.
    GetYesNoBox()->FindByMarker("yes")->FireEvent(cNameId("on_click"));
    EXPECT_FALSE(cWin32Data::GetInstance()->IsStopped());

    // Hidden by hand, because a box still on screen would cause the next request to be dropped
    // like the last one.
    GetYesNoBox()->SetState(cWindow::kHidden);
    game.RequestQuit(true);
    GetYesNoBox()->FindByMarker("yes")->FireEvent(cNameId("on_click"));
    EXPECT_TRUE(cWin32Data::GetInstance()->IsStopped());
}

TEST_F(GameBaseTest, QuitWithConfirmationEndsAtOnceWithoutAYesNoBox)
{
    if (cWin32Data::GetInstance()->IsStopped())
        GTEST_SKIP() << "this process has ended its frame loop already";
    Write("game_pack/config.xml", "<config/>");
    cProbeGame game;
    ASSERT_TRUE(game.Initialize(""));
    // No window_yn scene was written, so there is no box to ask with. The request then stops the
    // loop directly instead of being lost.
    game.RequestQuit(true);
    EXPECT_TRUE(cWin32Data::GetInstance()->IsStopped());
}
