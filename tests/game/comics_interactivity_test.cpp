// The comics window holds the input while it is shown: the location behind
// it stays interactive for its own updates (hint charge, sparks) and still
// gets no click.

#include "game_windows_fixture.h"

#include "game_scene/source/scene_loader_base.h"
#include "sources/windows/comics_window.h"

using namespace windows_test;

namespace {

const char* const kRoomScript = R"(
trace = ""
function onLoadLocation(id)
  loc_set_action(id, "on_click", "clicked")
  loc_enable(id, true, "chair")
end
function clicked(id, name) trace = trace .. "click:" .. name .. ";" end
)";

class ComicsInteractivityTest : public GameWindowsTest {
protected:
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        // A game of the test's own, made after the fixture's folder was set.
        mGame.reset();
        mGame = std::make_unique<cGame>();
        Scene("page_a", "<object name=\"picture_a\"/>");
        Scene("room", "<object name=\"chair\"/>");
        Write("room.lua", kRoomScript);
        Open();
        mRoom = Build("room");
        RunToWorking(mRoom);
        mRoom->UpdateWorldState(true, true);
    }
    void TearDown() override
    {
        UpdateUntil([] { return !cSceneLoaderBase::IsLoading(); });
        GameWindowsTest::TearDown();
    }
    // One input pass as the scene's root hands it to the camera's windows
    // and the location (the camera's own mouse ray needs a device, so the
    // test points the ray itself).
    bool Dispatch()
    {
        const bool active = mScene->GetInputOwner() == nullptr;
        std::vector<cSceneObject*> tops = mScene->GetCamera()->GetChildList().GetChildren();
        tops.push_back(mRoom);
        for (cSceneObject* top : tops)
            if (top->HasFlags(cSceneObject::kVisible | cSceneObject::kEnabled) && top->DispatchInput(active))
                return true;
        return false;
    }
    // A press and release at the chair.
    void ClickChair()
    {
        PressAt(50, 50, [&] { return Dispatch(); });
        Dispatch();
    }
    cWindow* Comics() const { return mGame->GetComicsLink().GetWindow(); }

    cGameLocation* mRoom = nullptr;
};

TEST_F(ComicsInteractivityTest, ShownComicsKeepTheLocationInteractiveButTakeEveryClick)
{
    ASSERT_TRUE(mGame->IsInteractive());
    ClickChair();
    ASSERT_EQ(Trace(mRoom), "click:chair;");
    ClearTrace(mRoom);
    mStore->comicsPages = {"page_a"};
    mGame->GetComicsLink().Show();
    bool stillWhileLoading = true;
    ASSERT_TRUE(UpdateUntil([&] {
        if (Comics() && Comics()->IsShown() && cSceneLoaderBase::IsLoading() && mGame->IsInteractive())
            stillWhileLoading = false;
        cComicsWindow* comics = dynamic_cast<cComicsWindow*>(Comics());
        cWindow* page = comics ? comics->GetPageLink().GetWindow() : nullptr;
        return page && page->GetState() == cWindow::kWorking && !cSceneLoaderBase::IsLoading();
    }));
    EXPECT_TRUE(stillWhileLoading); // a page load keeps the location still
    EXPECT_TRUE(mGame->IsInteractive());

    // The page takes the click; the chair under it does not.
    ClickChair();
    EXPECT_EQ(Trace(mRoom), "");
    // The comics leave once the page has gone; while they are still in
    // sight the location stays still.
    ASSERT_TRUE(UpdateUntil([&] { return !Comics() || !Comics()->IsShown(); }));
    if (Comics() && Comics()->IsVisible()) {
        EXPECT_FALSE(mGame->IsInteractive());
    }
    ASSERT_TRUE(UpdateUntil([&] { return !Comics(); }));
    EXPECT_TRUE(mGame->IsInteractive());
    ClickChair();
    EXPECT_EQ(Trace(mRoom), "click:chair;");
}

} // namespace
