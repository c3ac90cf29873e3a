/*
 * Drives the game's windows over a small location named room: the diary, the game menu, a page
 * that closes on a press, the comics and the found items. The fixture writes its scenes and script
 * before Open, builds the room and then the interface; the tests read back window states, the
 * script's trace, the store's counts and the interface's flights and effects. Store handlers such
 * as room.done call a script function that appends to the trace, so an event raised twice would
 * show as "done;done;". Pages that come from a loader need scene updates before they arrive. The
 * last test uses the sample content's own diary instead.
 */
#include "game_windows_fixture.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/game_cursor.h"
#include "sources/location/scene_loaders.h"
#include "sources/menus/game_menu_window.h"
#include "sources/windows/click_close_window.h"
#include "sources/windows/comics_window.h"
#include "sources/windows/diary_window.h"
#include "sources/windows/found_items_window.h"
#include "tests/game/render_order.h"
#include "tests/game_scene/scene_test_util.h"

#include <chrono>
#include <memory>
#include <thread>

using namespace windows_test;

namespace {

class GameWindowTest : public GameWindowsTest {
protected:
    // Scenes and script are written before Open, and Open comes before Build, which needs them.
    // The interface is built here rather than on a test's first call to Gui, so it exists before
    // any window does.
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        Scene("window_diary", "<object name=\"left\" " + At(0, 0, 0) + "/><object name=\"right\" " + At(500, 0, 0) +
                                  "/><object name=\"exit_button\" marker=\"exit\" " + At(250, 300, 0) + "/>");
        Scene("page_a", "<object name=\"picture_a\"/>");
        Scene("page_b", "<object name=\"picture_b\"/>");
        Scene("window_found", "<object name=\"text\" marker=\"message\" " + At(400, 300, -10) +
                                  "/><object name=\"ok_button\" marker=\"ok\"/>");
        Scene("window_gmenu", "<object name=\"panel\" " + At(512, 384, -50) + "/>");
        Scene("room", "<object name=\"chair\"/>");
        Write("room.lua", kCountingScript);
        Open();
        mLocation = Build("room");
        Gui();
        // The plain cursor, which a window may change.
        SetGameCursorName("cursor");
    }
    void TearDown() override
    {
        // Loads still running are waited out first, because the base teardown deletes the windows
        // under the camera and a late hand-over could add another.
        UpdateUntil([] { return !cSceneLoaderBase::IsLoading(); });
        GameWindowsTest::TearDown();
    }
    cSceneObject* Camera() { return mScene->GetCamera(); }

    cGameLocation* mLocation = nullptr;
    cRecordingController mClips;
};

} // namespace

TEST_F(GameWindowTest, TheDiaryTurnsItsPagesBothWaysAndCallsTheLocationOnExit)
{
    // Day 3 gives the diary three pages, which the turns below run through: 1 to 2 plays left1, 2
    // to 3 plays left2, a third press plays nothing, and the turn back to 2 plays right2.
    mStore->variables["window_diary"]["day"] = "3";
    auto* diary = new cDiaryWindow(cNameId("window_diary"), Camera());
    for (const char* part : {"left", "right"})
        GiveBox(diary->FindChild(part));
    // The window is not shown here, so its world positions are brought up to date by hand before
    // presses are tested against its buttons at x 0 and x 500.
    diary->UpdateWorldState(true, true);
    diary->GetControllers().Add(&mClips);
    // Returns whether the diary took the press, which is not the same as whether a page turned.
    auto turn = [&](float x) {
        mClips.state = 0; // the last turn has ended
        return PressAt(x, 50, [&] { return diary->ProcessInput(); });
    };

    EXPECT_TRUE(turn(550));
    EXPECT_EQ(GetGameCursorName(), "right");
    EXPECT_TRUE(turn(550));
    EXPECT_TRUE(turn(550)) << "a press on the button is taken even with no page left";
    EXPECT_EQ(diary->GetPage(), 3);
    EXPECT_TRUE(turn(50));
    EXPECT_EQ(mClips.played, (std::vector<std::string>{"left1", "left2", "right2"}));
    EXPECT_EQ(diary->GetPage(), 2);

    // A turn back while the forward turn of that page still plays.
    mClips.state = 0;
    // The turn forward from page 2 to 3 leaves its clip playing, so the turn back is refused:
    // left2 stays the last clip and the page stays 3.
    diary->PageForward();
    diary->PageBack();
    EXPECT_EQ(mClips.played.back(), "left2");
    EXPECT_EQ(diary->GetPage(), 3);
    mClips.state = 0;
    // Three calls where only two pages lie behind page 3, so the extra one must leave the page at
    // 1.
    diary->PageBack();
    diary->PageBack();
    diary->PageBack();
    EXPECT_EQ(diary->GetPage(), 1) << "page 1 is the first";

    // Off both buttons the cursor comes back; exit closes and tells.
    PointAt(300, 600);
    EXPECT_FALSE(diary->ProcessInput());
    EXPECT_EQ(GetGameCursorName(), "cursor");
    // The diary was never shown, so it is put into the working state by hand; the exit click then
    // has an open window to move to disappearing.
    diary->SetState(cWindow::kWorking);
    diary->FindByMarker("exit")->FireEvent(cNameId("on_click"));
    EXPECT_EQ(diary->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(Trace(mLocation), "diary closed;");
    // The recorder belongs to the fixture while the diary lives on until the teardown deletes it,
    // so it is taken out of the diary's list here.
    diary->GetControllers().Remove(&mClips);
}

// The windows the player opens over a room draw over the interface: its
// open day map, the tooltip and the task lines (the interface sorts above
// the room, and its lines lie nearer than a window's panel).
TEST_F(GameWindowTest, TheDiaryAndTheGameMenuDrawOverTheOpenMapAndTheLines)
{
    mStore->variables["global"]["map1"] = "true";
    Gui()->UpdateMap("day1");
    Gui()->OpenMap(true);
    Gui()->ShowTooltip("locked");
    Gui()->ShowTaskLines(true);
    // If the map had not opened, the draw order below would be compared without it and prove
    // nothing about it.
    ASSERT_TRUE(Gui()->TestMode(cGameInterface::kMapOpen));
    auto* diary = new cDiaryWindow(cNameId("window_diary"), nullptr);
    auto* menu = new cGameMenuWindow(cNameId("window_gmenu"), nullptr);
    for (cWindow* window : {static_cast<cWindow*>(diary), static_cast<cWindow*>(menu)}) {
        window->Show();
        EXPECT_EQ(render_order::DrawnAfter({mLocation, Gui(), window}, window), "") << window->GetName().GetString();
    }
    // Neither window has a parent, and the teardown deletes just the interface and what hangs
    // under the camera, so the test deletes them itself.
    delete menu;
    delete diary;
}

TEST_F(GameWindowTest, ThreadClickClosePageIsBuiltOnItsLoaderAndHidesOnAPress)
{
    cWindow* built = nullptr;
    // The handler writes to a local by reference, so the load has to finish inside this test; the
    // wait below sees to that.
    const cFunctorRef completion = MakeHandler([&](cSceneObject* object) { built = dynamic_cast<cWindow*>(object); });
    StartSceneLoader<cClickCloseLoader>(cNameId("page_a"), Camera(), completion, false);
    EXPECT_EQ(built, nullptr) << "its loader builds it; the scene's update hands it over";
    ASSERT_TRUE(UpdateUntil([&] { return built != nullptr; }));
    EXPECT_NE(dynamic_cast<cClickCloseWindow*>(built), nullptr);
    EXPECT_EQ(built->GetParent(), Camera());
    EXPECT_NE(built->FindChild("picture_a"), nullptr);
    EXPECT_TRUE(built->IsDeleteWhenHidden());
    EXPECT_TRUE(built->IsShown());

    // The window is marked to be deleted when hidden, yet it is read once more after the press.
    // That relies on no scene update running between the two lines.
    PressAt(10, 10, [&] { return built->ProcessInput(); });
    EXPECT_FALSE(built->IsShown());
}

TEST_F(GameWindowTest, ThreadComicsShowTheirPagesOneAfterTheOtherAndEndOnce)
{
    mStore->eventHandlers["on_end_comics"] = "room.done";
    mStore->comicsPages = {"page_a", "page_b"};
    auto* comics = new cComicsWindow(cNameId("comics"), Camera());
    comics->Show();
    for (const char* page : {"page_a", "page_b"}) {
        SCOPED_TRACE(page);
        // Each page comes from a loader of its own, so the link stays empty until an update hands
        // the window over.
        ASSERT_TRUE(UpdateUntil([&] { return comics->GetPageLink().GetWindow() != nullptr; }));
        cWindow* shown = comics->GetPageLink().GetWindow();
        EXPECT_EQ(shown->GetName(), cNameId(page));
        EXPECT_EQ(shown->GetParent(), comics);
        EXPECT_EQ(Trace(mLocation), "");
        // The press waits until the page has finished appearing and is working.
        UpdateUntil([&] { return shown->GetState() == cWindow::kWorking; });
        PressAt(10, 10, [&] { return shown->ProcessInput(); });
        // The old page may already be gone, so its pointer is only compared, not followed. After
        // page_a the link may be empty or hold page_b; after page_b it becomes empty.
        ASSERT_TRUE(UpdateUntil([&] { return comics->GetPageLink().GetWindow() != shown; }));
    }
    mScene->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");
    EXPECT_TRUE(mStore->comicsPages.empty());
    EXPECT_FALSE(comics->IsShown());
}

TEST_F(GameWindowTest, ComicsWithoutPagesEndAtOnce)
{
    mStore->eventHandlers["on_end_comics"] = "room.done";
    auto* comics = new cComicsWindow(cNameId("comics"), Camera());
    comics->Show();
    // Two plain updates have to be enough, with no waiting for a loader, since there is no page to
    // load.
    mScene->Update(0.016f);
    mScene->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");
    EXPECT_FALSE(comics->IsShown());
}

TEST_F(GameWindowTest, FoundItemsFlyToTheirSlotsOnceAndWithoutAFreeSlotGoStraightIn)
{
    mStore->eventHandlers["on_items_acquired"] = "room.done";
    // The strip of twelve slots, with as many taken as the case leaves
    // free: "full" finds none, every other item one.
    const struct {
        std::vector<const char*> items;
        // Items expected to fly, in the order they were added; the checks use their number.
        std::vector<const char*> flown;
        // Items expected in the store while the flights are still in the air, in the form the
        // added helper returns.
        std::vector<std::string> addedAtOnce;
    } cases[] = {
        {{"key", "candle", "book"}, {"key", "candle", "book"}, {}},
        {{"key", "full"}, {"key"}, {"full:1"}},
        {{}, {}, {}},
    };
    // Pieces of the case's items the store holds, "item:count".
    auto added = [this](const std::vector<const char*>& items) {
        std::vector<std::string> held;
        // Looks up with find, because operator[] would add a zero entry for each item asked about.
        // Missing and zero counts are left out, so an empty result means nothing has been added
        // yet.
        for (const char* item : items)
            if (const auto it = mStore->itemCounts.find(item); it != mStore->itemCounts.end() && it->second > 0)
                held.push_back(std::string(item) + ":" + std::to_string(it->second));
        return held;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.size());
        // The last case's interface lands its flights as it goes.
        delete mGui;
        mGui = nullptr;
        // Cleared after the old interface is deleted, since its landing flights add to these
        // counts; the first case's key would otherwise show up in the second.
        mStore->itemCounts.clear();
        // For key and full this gives 1, so the loop below takes slots 1 to 11 and leaves one of
        // the twelve free for key. With three ordinary items nothing is taken and the whole strip
        // is free.
        const size_t slotsAsked = size_t(std::count_if(c.items.begin(), c.items.end(),
                                                       [](const char* item) { return std::string(item) != "full"; }));
        if (slotsAsked < c.items.size())
            for (size_t i = slotsAsked; i < 12; ++i)
                mStore->itemCounts["taken" + std::to_string(i)] = 1;
        // Built after the counts are set, so that its strip can start from the slots already
        // taken.
        Gui();
        ClearTrace(mLocation);
        // Set anew for each case, so the handler is in place whatever the previous case did with
        // it.
        mStore->eventHandlers["on_items_acquired"] = "room.done";
        auto* found = new cFoundItemsWindow(cNameId("found"), mLocation);
        found->UpdateWorldState(true, true);
        for (const char* item : c.items)
            found->AddItem(item, "");
        found->Show();
        EXPECT_EQ(Effects().size(), 2 * c.items.size());
        found->FindByMarker("ok")->FireEvent(cNameId("on_click"));
        // The click has already accepted the items; this further press must not raise the event or
        // add the items a second time.
        PressAt(10, 10, [&] { return found->ProcessInput(); });
        EXPECT_EQ(Trace(mLocation), "done;") << "raised once, also without items";

        std::vector<const char*> flown;
        for (const cFlyingItem& flight : Gui()->GetFlyingItems()) {
            // Holds the n-th flight against the n-th item. This works because full, which gets no
            // flight, is the last item of its case.
            flown.push_back(c.items[flown.size()]);
            EXPECT_EQ(flight.GetItem(), flown.back());
            // Row 3 of the matrix is the translation, so this is the height at which a flight
            // ends, the same for each slot of the strip.
            EXPECT_FLOAT_EQ(flight.GetTarget().m[3][1], 34.5f);
        }
        EXPECT_EQ(Gui()->GetFlyingItems().size(), c.flown.size());
        // Flying items do not count yet: in the second case key is still in the air and only
        // "full:1" is held.
        EXPECT_EQ(added(c.items), c.addedAtOnce);
        EXPECT_EQ(StoppedEffects(), Effects().size()) << "hiding stops every effect";
        EXPECT_TRUE(found->GetItemNames().empty());
        delete found;
        EXPECT_EQ(added(c.items), c.addedAtOnce) << "accepted items are not added twice";
    }
}

TEST_F(GameWindowTest, FoundItemsDestroyedUnacceptedGoIntoTheInventoryAndKeepEveryEffect)
{
    auto* found = new cFoundItemsWindow(cNameId("found"), mLocation);
    // Registered with the interface so that the end of the test can see the window's destruction
    // clear this pointer.
    Gui()->SetFoundItemsWindow(found);
    const std::vector<std::string> nine = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    for (const std::string& item : nine)
        found->AddItem(item, "");
    found->Show();
    EXPECT_EQ(found->GetEffectIds().size(), 18u) << "two effects for each of nine items";
    // Hiding without the ok click stops the effects but does not accept the items. The effects are
    // children of the interface, so they can still be counted once the window is hidden.
    found->Hide();
    EXPECT_EQ(StoppedEffects(), 18u);
    // Deleting a window with unaccepted items is what moves them into the store, one piece each.
    delete found;
    for (const std::string& item : nine)
        EXPECT_EQ(mStore->itemCounts[item], 1) << item;
    EXPECT_EQ(Gui()->GetFoundItemsWindow(), nullptr) << "the interface forgot the window";
}

namespace {

// The sample content's diary, with its model's page motions.
class SampleDiaryTest : public GameWindowsTest {
protected:
    // Builds on GameWindowsTest, not on GameWindowTest, which writes a small window_diary scene
    // under the same name. The model and the description are copied in before Open.
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        CopySampleModel("ui");
        Write("window_diary.resource", Sample("game_pack/scenes/window_diary.resource"));
        Open();
    }
    static std::string Sample(const std::string& path)
    {
        return ReadWholeFile(std::string(CF_CONTENT_DIR) + "/" + path);
    }
};

} // namespace

// Every page the story writes can be turned to, and shows its entry on the
// left and its note on the right, each with a text in both languages; the
// other pages are faded out.
TEST_F(SampleDiaryTest, EveryPageTheStoryWritesIsReadOnBothSides)
{
    constexpr int kPages = 7; // the story's game_add_diary_page calls go up to 7
    mStore->variables["window_diary"]["day"] = std::to_string(kPages);
    auto* diary = new cDiaryWindow(cNameId("window_diary"), nullptr);
    diary->Show();
    const std::string texts[] = {Sample("lang_pack/texts.resource"), Sample("lang_pack.de/texts.resource")};
    const std::string description = Sample("game_pack/scenes/window_diary.resource");
    for (int page = 1; page <= kPages; ++page) {
        SCOPED_TRACE(page);
        if (page > 1)
            diary->PageForward();
        // Thirty steps of 0.016 make 0.48 seconds, time for the turn and its fades to end before
        // the alphas are read. The diary has no parent, so the test updates it directly.
        for (int i = 0; i < 30; ++i)
            diary->Update(0.016f);
        ASSERT_EQ(diary->GetPage(), page);
        for (int other = 1; other <= kPages; ++other)
            for (const char* side : {"page", "note"}) {
                cSceneObject* text = diary->FindByPath(("fade\\" + std::string(side) + std::to_string(other)).c_str());
                ASSERT_NE(text, nullptr) << side << other;
                EXPECT_FLOAT_EQ(text->GetTransform().GetLocalColor().a, other == page ? 1.0f : 0.0f) << side << other;
                const std::string key = "diary_" + std::string(side) + std::to_string(other);
                // A plain text search, so the attributes must stand in exactly this order and
                // spacing in the description. For page 3 the left side is the object page3 with
                // the text id diary_page3; reordering them there fails the test.
                EXPECT_NE(description.find("name=\"" + std::string(side) + std::to_string(other) +
                                           "\" model=\"ui.box_page\" "
                                           "font_id=\"0\" alignment=\"cc\" text_id=\"" +
                                           key + "\""),
                          std::string::npos)
                    << key;
                // Both language tables must have an entry whose name is directly followed by its
                // text.
                for (const std::string& table : texts)
                    EXPECT_NE(table.find("name=\"" + key + "\" text=\""), std::string::npos) << key;
            }
    }
    delete diary;
}
