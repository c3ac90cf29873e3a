/*
 * Drives scene loaders and the links that own windows through the game's update loop, and checks
 * what is visible at each point of a hand-over. A threaded load returns at once, so the tests keep
 * updating until a completion handler or the link reports the result. A link without a thread has
 * its window as soon as Show returns, though the window gets its parent only at the next update.
 * The last test loads on a worker while the main thread keeps changing and saving the same store.
 */
#include "location_fixture.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/interface/game_interface.h"
#include "sources/location/scene_loaders.h"
#include "sources/location/scene_object_link.h"
#include "sources/windows/diary_window.h"
#include "game_scene/source/profile_manager.h"
#include "sources/input_codes.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace location_test;

namespace {

class SceneLoaderTest : public LocationTest {
protected:
    void TearDown() override
    {
        // A loader still running would hand over into the next test.
        UpdateUntil([] { return !cSceneLoaderBase::IsLoading(); });
        LocationTest::TearDown();
    }
};

TEST_F(SceneLoaderTest, ThreadLocationLoaderBuildsOnAWorkerAndTheCompletionRunsBeforeTheLocationRuns)
{
    Scene("cellar", "<object name=\"barrel\"/>\n");
    Write("cellar.lua", kTraceScript);
    Open();

    // The completion fills these three while UpdateUntil drives the game, so a non-null location
    // is the sign that the hand-over took place.
    cGameLocation* built = nullptr;
    std::string traceAtCompletion;
    cSceneObject* parentAtCompletion = nullptr;
    const cFunctorRef completion = MakeHandler([&](cSceneObject* object) {
        built = dynamic_cast<cGameLocation*>(object);
        parentAtCompletion = object->GetParent();
        traceAtCompletion = built ? Trace(built) : "";
    });
    StartSceneLoader<cLocationLoader>(cNameId("cellar"), mScene->GetRoot(), completion, true);
    EXPECT_TRUE(cSceneLoaderBase::IsLoading());
    EXPECT_TRUE(cSceneLoaderBase::IsIndicatorShown());

    ASSERT_TRUE(UpdateUntil([&] { return built != nullptr; }));
    EXPECT_EQ(parentAtCompletion, mScene->GetRoot());
    // The script's trace shows the order. For an id of 7 it reads "load:7;" when the completion is
    // called and "load:7;run;" afterwards, so the location cannot have run before its completion.
    const std::string load = "load:" + std::to_string(built->GetId()) + ";";
    EXPECT_EQ(traceAtCompletion, load);
    EXPECT_EQ(Trace(built), load + "run;");
    EXPECT_TRUE(built->IsShown());
    EXPECT_NE(built->FindChild("barrel"), nullptr);
    EXPECT_EQ(mGame->GetCurrentLocation(), built);
    EXPECT_EQ(mGame->FindLocation(built->GetId()), built);
    // The hand-over deleted the loader.
    EXPECT_FALSE(cSceneLoaderBase::IsLoading());
    EXPECT_FALSE(cSceneLoaderBase::IsIndicatorShown());
}

TEST_F(SceneLoaderTest, ThreadLinkBuildsItsWindowOnceAndBuildsAgainAfterTheSceneDeletedIt)
{
    Open();
    int builtCalls = 0, shownCalls = 0;
    cSceneObjectLink link(cSceneObjectLink::Kind::kDiary);
    // The last argument chooses the loader thread. With false, as in the interface tests below,
    // Show builds the window before it returns.
    link.Setup(cNameId("window_diary"), mScene->GetRoot(), true);
    link.SetBuiltHandler(MakeHandler([&](cSceneObject*) { ++builtCalls; }));
    link.SetShownHandler(MakeHandler([&](cSceneObject*) { ++shownCalls; }));

    link.Show();
    EXPECT_EQ(link.GetWindow(), nullptr); // still building
    ASSERT_TRUE(UpdateUntil([&] { return link.GetWindow() != nullptr; }));
    cWindow* window = link.GetWindow();
    EXPECT_NE(dynamic_cast<cDiaryWindow*>(window), nullptr);
    EXPECT_EQ(window->GetParent(), mScene->GetRoot());
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(link.IsVisible());
    EXPECT_EQ(builtCalls, 1);
    EXPECT_EQ(shownCalls, 1);

    // Shown again: no loader, the shown handler once more.
    window->SetState(cWindow::kHidden);
    link.Show();
    EXPECT_FALSE(cSceneLoaderBase::IsLoading());
    // The state was set straight to hidden above, so appearing here can only come from the second
    // Show, which took up the existing window.
    EXPECT_EQ(window->GetState(), cWindow::kAppearing);
    EXPECT_EQ(link.GetWindow(), window) << "none built again";
    EXPECT_EQ(builtCalls, 1);
    EXPECT_EQ(shownCalls, 2);

    // Hidden with delete-when-hidden: the scene deletes it, the link forgets.
    window->SetDeleteWhenHidden(true);
    window->Hide();
    // The window is deleted during these updates and its pointer dangles from then on, so the
    // checks below ask the link instead.
    ASSERT_TRUE(UpdateUntil([&] { return link.GetWindow() == nullptr; }));
    link.Show();
    ASSERT_TRUE(UpdateUntil([&] { return link.GetWindow() != nullptr; }));
    EXPECT_NE(dynamic_cast<cDiaryWindow*>(link.GetWindow()), nullptr) << "a second one built";
    EXPECT_EQ(builtCalls, 2);
}

TEST_F(SceneLoaderTest, ThreadLinkShownTwiceWhileLoadingKeepsTheWindowBuiltLast)
{
    Open();
    // Both Show calls come before a window exists, so each starts a build of its own and the built
    // handler is called twice. The list keeps the windows in the order of their hand-over.
    std::vector<cSceneObject*> built;
    cSceneObjectLink link(cSceneObjectLink::Kind::kGameMenu);
    link.Setup(cNameId("window_gmenu"), mScene->GetRoot(), true);
    link.SetBuiltHandler(MakeHandler([&](cSceneObject* window) { built.push_back(window); }));
    link.Show();
    link.Show();
    ASSERT_TRUE(UpdateUntil([&] { return built.size() == 2; }));
    // The later hand-over replaces the earlier one in the link. The first window stays alive
    // without a link to delete it, so the test does that itself.
    EXPECT_EQ(link.GetWindow(), built[1]);
    // The first window no longer speaks for the link.
    delete built[0];
    EXPECT_EQ(link.GetWindow(), built[1]);
}

TEST_F(SceneLoaderTest, TheInterfaceLinkBuildsAtOnceAndJoinsItsParentAtTheNextUpdate)
{
    // Each handler notes the window's state when it is called. Two hidden entries mean that both
    // ran once, before Show turned the state to appearing.
    std::vector<int> statesSeen;
    cSceneObjectLink link(cSceneObjectLink::Kind::kInterface);
    link.Setup(cNameId("gui"), mScene->GetRoot(), false);
    link.SetBuiltHandler(
        MakeHandler([&](cSceneObject* w) { statesSeen.push_back(static_cast<cWindow*>(w)->GetState()); }));
    link.SetShownHandler(
        MakeHandler([&](cSceneObject* w) { statesSeen.push_back(static_cast<cWindow*>(w)->GetState()); }));

    link.Show();
    cWindow* gui = link.GetWindow();
    ASSERT_NE(gui, nullptr);
    EXPECT_FALSE(cSceneLoaderBase::IsLoading());
    // Both handlers before the show.
    EXPECT_EQ(statesSeen, (std::vector<int>{cWindow::kHidden, cWindow::kHidden}));
    EXPECT_EQ(gui->GetState(), cWindow::kAppearing);
    EXPECT_EQ(gui->GetParent(), nullptr);
    EXPECT_EQ(dynamic_cast<cGameInterface*>(gui), cGameInterface::Get());
    mScene->Update(0.0f);
    EXPECT_EQ(gui->GetParent(), mScene->GetRoot());
}

TEST_F(SceneLoaderTest, ALinkDeletesItsWindowWithoutBeingCalledBack)
{
    bool deleted = false;
    {
        cSceneObjectLink link(cSceneObjectLink::Kind::kInterface);
        link.Setup(cNameId("gui"), mScene->GetRoot(), false);
        link.Show();
        // Lets the window join the root. Without this the search for "gui" at the end would find
        // nothing even if the window were still alive.
        mScene->Update(0.0f);
        cWindow* gui = link.GetWindow();
        // A second observer sees the deletion; the link's own handler is
        // gone by then.
        auto* watcher = new cSceneObject(cNameId("watcher"), gui);
        // The watcher is a child of the window and goes with it, so its on_delete tells that the
        // link's destructor deleted the window at the end of this block.
        watcher->SetEventHandler(cNameId("on_delete"), MakeHandler([&](cSceneObject*) { deleted = true; }));
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mScene->GetRoot()->FindChild("gui"), nullptr);
}

// A location whose start-up script writes the store while it is built.
const char* const kThreadAtticScript = R"(
function onLoadLocation(id)
  for i = 1, 40 do game_set_var("attic", "v" .. i, "x" .. i) end
  loc_set_action(id, "on_click", "attic_click")
  game_set_event("on_dialog_end", "attic.talked")
end
)";

TEST_F(SceneLoaderTest, ThreadLoadsWhileTheMainThreadUpdatesAndSavesEveryFrame)
{
    // Forty objects, o0 to o39, each with a child, give the worker a long list to enter in the
    // store. The last entry, "o39\inner", is looked up after each load.
    std::string objects;
    for (int i = 0; i < 40; ++i)
        objects += "<object name=\"o" + std::to_string(i) + "\"><object name=\"inner\"/></object>\n";
    Scene("attic", objects);
    Write("attic.lua", kThreadAtticScript);
    Open();
    // A profile the store saves to: F5 and the saves below write its file.
    cProfileManager* profiles = cProfileManager::GetInstance();
    profiles->Initialize(
        "quillbox", "Copperfen_Manor", [] { return nullptr; }, nullptr, 11);
    ASSERT_TRUE(profiles->CreateProfile(u"Tess"));
    // The store saves under this name, so it has to be that of the profile just created.
    mStore->SetProfileName(u"Tess");

    for (int round = 0; round < 8; ++round) {
        // Every other round the location is new to the store.
        if (round % 2 == 0)
            mStore->objectStates.clear();
        cGameLocation* built = nullptr;
        const cFunctorRef completion =
            MakeHandler([&](cSceneObject* object) { built = dynamic_cast<cGameLocation*>(object); });
        StartSceneLoader<cLocationLoader>(cNameId("attic"), mScene->GetRoot(), completion, false);
        // Goes on until the location is handed over and the loader is gone as well. The limit of
        // 2000 frames turns a load that never ends into a failed check instead of a hang.
        for (int frame = 0; frame < 2000 && (!built || cSceneLoaderBase::IsLoading()); ++frame) {
            mStore->variables["global"]["frame"] = std::to_string(frame);
            mStore->hintCharge = float(frame);
            // F5 is down on even frames and up on odd ones, so there is a fresh press every second
            // frame.
            mMouse->SetKey(uint8_t(kKeyF5), frame % 2 == 0);
            mGame->Update(0.016f);
            ASSERT_TRUE(mStore->Save());
            // Offers the processor to the worker, so that loading and saving interleave.
            std::this_thread::yield();
        }
        ASSERT_NE(built, nullptr) << round;
        // Current from its hand-over on; what its script and the main
        // thread wrote meanwhile are both in the store.
        EXPECT_EQ(mGame->GetCurrentLocation(), built) << round;
        EXPECT_EQ(mStore->variables["attic"]["v40"], "x40") << round;
        EXPECT_EQ(mStore->locations["attic"].onClick, "attic_click") << round;
        EXPECT_EQ(mStore->eventHandlers["on_dialog_end"], "attic.talked") << round;
        EXPECT_FALSE(mStore->variables["global"]["frame"].empty()) << round;
        EXPECT_EQ(mStore->objectStates["attic"].count("o39\\inner"), 1u) << round;
        // Takes the location out of the game, so the next round starts without a current one and
        // builds "attic" anew.
        delete built;
        EXPECT_EQ(mGame->GetCurrentLocation(), nullptr);
    }
    // The last round may have ended on an even frame, which leaves the key held down.
    mMouse->SetKey(uint8_t(kKeyF5), false);
}

} // namespace
