#include "location_fixture.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/interface/game_interface.h"
#include "sources/location/scene_loaders.h"
#include "sources/location/scene_object_link.h"
#include "sources/windows/diary_window.h"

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
    EXPECT_EQ(window->GetState(), cWindow::kAppearing);
    EXPECT_EQ(link.GetWindow(), window) << "none built again";
    EXPECT_EQ(builtCalls, 1);
    EXPECT_EQ(shownCalls, 2);

    // Hidden with delete-when-hidden: the scene deletes it, the link forgets.
    window->SetDeleteWhenHidden(true);
    window->Hide();
    ASSERT_TRUE(UpdateUntil([&] { return link.GetWindow() == nullptr; }));
    link.Show();
    ASSERT_TRUE(UpdateUntil([&] { return link.GetWindow() != nullptr; }));
    EXPECT_NE(dynamic_cast<cDiaryWindow*>(link.GetWindow()), nullptr) << "a second one built";
    EXPECT_EQ(builtCalls, 2);
}

TEST_F(SceneLoaderTest, ThreadLinkShownTwiceWhileLoadingKeepsTheWindowBuiltLast)
{
    Open();
    std::vector<cSceneObject*> built;
    cSceneObjectLink link(cSceneObjectLink::Kind::kGameMenu);
    link.Setup(cNameId("window_gmenu"), mScene->GetRoot(), true);
    link.SetBuiltHandler(MakeHandler([&](cSceneObject* window) { built.push_back(window); }));
    link.Show();
    link.Show();
    ASSERT_TRUE(UpdateUntil([&] { return built.size() == 2; }));
    EXPECT_EQ(link.GetWindow(), built[1]);
    // The first window no longer speaks for the link.
    delete built[0];
    EXPECT_EQ(link.GetWindow(), built[1]);
}

TEST_F(SceneLoaderTest, TheInterfaceLinkBuildsAtOnceAndJoinsItsParentAtTheNextUpdate)
{
    std::vector<int> statesSeen;
    cSceneObjectLink link(cSceneObjectLink::Kind::kInterface);
    link.Setup(cNameId("gui"), mScene->GetRoot(), false);
    link.SetBuiltHandler(MakeHandler([&](cSceneObject* w) { statesSeen.push_back(static_cast<cWindow*>(w)->GetState()); }));
    link.SetShownHandler(MakeHandler([&](cSceneObject* w) { statesSeen.push_back(static_cast<cWindow*>(w)->GetState()); }));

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
        mScene->Update(0.0f);
        cWindow* gui = link.GetWindow();
        // A second observer sees the deletion; the link's own handler is
        // gone by then.
        auto* watcher = new cSceneObject(cNameId("watcher"), gui);
        watcher->SetEventHandler(cNameId("on_delete"), MakeHandler([&](cSceneObject*) { deleted = true; }));
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mScene->GetRoot()->FindChild("gui"), nullptr);
}

} // namespace
