// The cursor service over a scene-description cursor set, headless system
// cursors and a scripted mouse.
#include "basic/source/config.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/cursor_object.h"
#include "game_scene/source/resource_scene.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/input/scripted_input_source.h"
#include "resource_man/source/resource_manager.h"
#include "tests/basic/cursor/cursor_fixture.h"
#include "tests/resource_man/resource_test_support.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

namespace {

// The last three numbers of local move menu away from the origin, so a test can see that loading
// drops the offset. wait is disabled, which later stops the cursor from following the mouse.
const char* const kCursorSet = R"(<resource name="cursor_set" type="resource_scene">
	<object name="menu" local="1 0 0 0 1 0 0 0 1 40 50 60"/>
	<object name="hand"/>
	<object name="wait" enabled="false"/>
</resource>)";

// Gives each test a loaded set of three cursors: menu with a clip and a working file, hand with a
// file that does not exist, and wait with neither. The cursor service and the system cursors live
// as long as the process, while the scene, the set and the file are made anew for each test.
class CursorTest : public SceneTest {
protected:
    // The order counts: mSet must hold its description before Load looks the set up by name, and
    // the objects can be fetched once Load has built them.
    void SetUp() override
    {
        SceneTest::SetUp();
        // One set of system cursors for the process: the service keeps its
        // cursors from test to test, and ids are only unique within a set.
        static platform::HeadlessCursorSystem* const shared = [] {
            // AttachCursors takes ownership, so a raw pointer is kept for the tests to query.
            auto headless = std::make_unique<platform::HeadlessCursorSystem>();
            platform::HeadlessCursorSystem* kept = headless.get();
            cWin32Data::GetInstance()->AttachCursors(std::move(headless));
            return kept;
        }();
        mSystem = shared;
        mCursor = cCursor::GetInstance();
        cMemoryStream text;
        text.Write(kCursorSet, uint32_t(strlen(kCursorSet)));
        // Writing leaves the stream at its end; without going back the document would find nothing
        // to read.
        text.Seek(0, cDataStream::kSeekBegin);
        cXmlDocument document(text);
        mSet = std::make_unique<cResourceScene>(cNameId("cursor_set"), nullptr);
        mSet->LoadDescription(document.root);
        // The width of 24 is what the system cursor test later reads back from the screen.
        const cursor_fixture::Bytes bytes = cursor_fixture::SolidCursor(24, 0xFF00FF00);
        mMenuFile = cResourceManager::Acquire()->CreateByExtension(
            "cur", cNameId("menu_file"), std::make_unique<cBytesDataAccessor>(std::string(bytes.begin(), bytes.end())));
        ASSERT_NE(mMenuFile, nullptr);
        // The service remembers its state from the test before, so visibility and form are set
        // again here.
        mCursor->SetVisible(true);
        mCursor->SetUseSystemCursor(true);
        mCursor->Load(cNameId("cursor_set"));
        // Of the last three arguments, the first names the clip to play, the second the cursor
        // file, and 0.75 is handed to the clip as its duration.
        mCursor->AddCursor(cNameId("menu"), cNameId("spin"), cNameId("menu_file"), 0.75f);
        mCursor->AddCursor(cNameId("hand"), cNameId(), cNameId("no_such_file"), 0.0f);
        mCursor->AddCursor(cNameId("wait"), cNameId(), cNameId(), 0.0f);
        ASSERT_NE(mCursor->GetRoot(), nullptr);
        mMenu = mCursor->Find(cNameId("menu"))->object;
        mHand = mCursor->Find(cNameId("hand"))->object;
        ASSERT_NE(mMenu, nullptr);
        // The list keeps a pointer to a member of the fixture, so the controller has to be taken
        // out before the object or the fixture goes.
        mMenu->GetControllers().Add(&mClips);
    }
    void TearDown() override
    {
        // mMenu is null after a test that loaded the set again, because the old object went with
        // its root. Otherwise the controller has to leave before the scene tears the object down.
        if (mMenu && mCursor->GetRoot())
            mMenu->GetControllers().Remove(&mClips);
        SceneTest::TearDown();
        EXPECT_EQ(mCursor->GetRoot(), nullptr); // went with the camera's children
    }
    // Looks the entry up on each call, since loading again may make the cursor anew. It needs a
    // menu entry that has a system cursor.
    platform::CursorId MenuSystemCursor() const { return mCursor->Find(cNameId("menu"))->cursor->GetHandle(); }

    platform::HeadlessCursorSystem* mSystem = nullptr;
    cCursor* mCursor = nullptr;
    std::unique_ptr<cResourceScene> mSet;
    std::unique_ptr<cResource> mMenuFile;
    cSceneObject* mMenu = nullptr;
    cSceneObject* mHand = nullptr;
    cRecordingController mClips;
};

} // namespace

TEST_F(CursorTest, LoadMakesHiddenObjectsAtTheOriginInFrontOfTheScene)
{
    cCursorObject* root = mCursor->GetRoot();
    EXPECT_EQ(root->GetParent(), mScene->GetCamera());
    EXPECT_EQ(root->GetSort(), 1000);
    ASSERT_EQ(root->GetChildList().GetCount(), 3u);
    for (cSceneObject* child : root->GetChildList().GetChildren()) {
        EXPECT_FALSE(child->IsVisible());
        EXPECT_EQ(child->GetSort(), 1000);
        // The 40 50 60 of menu is gone. The root carries the position, so an offset left in a
        // child would draw the cursor beside the mouse.
        EXPECT_EQ(child->GetTransform().GetLocalMatrix().GetTranslation(), cVector3(0, 0, 0));
    }
    EXPECT_EQ(mCursor->GetCurrent(), nullptr);
    ASSERT_TRUE(mCursor->Find(cNameId("menu"))->cursor);
    EXPECT_NE(MenuSystemCursor(), 0u);
    EXPECT_FALSE(mCursor->Find(cNameId("hand"))->cursor); // no bytes: no system cursor

    // A second load keeps the definitions of the names it has and drops the
    // rest; the old objects go with the old root.
    mCursor->AddCursor(cNameId("stray"), cNameId(), cNameId(), 0.0f);
    // The load below destroys the old root together with mMenu. The controller is taken out first,
    // and the null pointer tells TearDown that there is nothing left to remove.
    mMenu->GetControllers().Remove(&mClips);
    mMenu = nullptr;
    mCursor->Load(cNameId("cursor_set"));
    // One more than the baseline: the new root took the place of the old one and was not added
    // beside it.
    EXPECT_EQ(mScene->GetCamera()->GetChildList().GetCount(), mCameraBaseline.size() + 1);
    EXPECT_EQ(mCursor->Find(cNameId("stray")), nullptr);
    ASSERT_NE(mCursor->Find(cNameId("menu")), nullptr);
    EXPECT_TRUE(mCursor->Find(cNameId("menu"))->cursor);
    EXPECT_EQ(mCursor->Find(cNameId("menu"))->speed, 0.75f);
    EXPECT_EQ(mCursor->Find(cNameId("menu"))->object, mCursor->GetRoot()->FindChild("menu"));

    // A name with no description changes nothing.
    cCursorObject* kept = mCursor->GetRoot();
    mCursor->Load(cNameId("no_such_cursor_set"));
    EXPECT_EQ(mCursor->GetRoot(), kept);
}

TEST_F(CursorTest, MissingNameLogsAndKeepsTheCurrentCursor)
{
    // In the drawn form the object's visibility shows which cursor is current.
    mCursor->SetUseSystemCursor(false);
    ASSERT_TRUE(mCursor->SetCursor(cNameId("menu")));
    // Capturing starts after the successful call, so the count covers just the failing one.
    LogCapture log;
    EXPECT_FALSE(mCursor->SetCursor(cNameId("no_such_cursor")));
    EXPECT_EQ(log.Count("Cursor 'no_such_cursor' missing\n"), 1u);
    EXPECT_EQ(mCursor->GetCurrent(), mCursor->Find(cNameId("menu")));
    EXPECT_TRUE(mMenu->IsVisible());
}

TEST_F(CursorTest, DrawnFormShowsOnlyTheCurrentObjectAndPlaysItsClip)
{
    mCursor->SetUseSystemCursor(false);
    // An id of 0 means no system pointer; with one, two cursors would be on screen in the drawn
    // form.
    EXPECT_EQ(cWin32Data::GetInstance()->GetCurrentCursor(), 0u);
    ASSERT_TRUE(mCursor->SetCursor(cNameId("menu")));
    EXPECT_TRUE(mMenu->IsVisible());
    EXPECT_EQ(mClips.clip, cNameId("spin"));
    EXPECT_EQ(mClips.duration, 0.75f);
    EXPECT_EQ(mClips.plays, 1);
    // The same name again plays anew and stays visible.
    ASSERT_TRUE(mCursor->SetCursor(cNameId("menu")));
    EXPECT_EQ(mClips.plays, 2);
    EXPECT_TRUE(mMenu->IsVisible());

    ASSERT_TRUE(mCursor->SetCursor(cNameId("hand")));
    EXPECT_FALSE(mMenu->IsVisible());
    EXPECT_TRUE(mHand->IsVisible());

    // SetVisible returns the state from before the call: true here, and false when the cursor is
    // shown again.
    EXPECT_TRUE(mCursor->SetVisible(false));
    EXPECT_FALSE(mHand->IsVisible());
    EXPECT_EQ(cWin32Data::GetInstance()->GetCurrentCursor(), 0u);
    EXPECT_FALSE(mCursor->SetVisible(true));
    EXPECT_TRUE(mHand->IsVisible());
    EXPECT_EQ(cWin32Data::GetInstance()->GetCurrentCursor(), 0u);
}

TEST_F(CursorTest, SystemFormShowsTheEntrysCursorOrTheArrow)
{
    cWin32Data* app = cWin32Data::GetInstance();
    ASSERT_TRUE(mCursor->SetCursor(cNameId("menu")));
    // In the system form the drawn object stays hidden even while its entry is current.
    EXPECT_FALSE(mMenu->IsVisible());
    EXPECT_EQ(app->GetCurrentCursor(), MenuSystemCursor());
    EXPECT_EQ(mSystem->ShownWidth(), 24);
    // Hiding leaves the entry's own system cursor on screen.
    mCursor->SetVisible(false);
    EXPECT_EQ(app->GetCurrentCursor(), MenuSystemCursor());

    // An entry without one: no pointer while hidden, the arrow when shown.
    ASSERT_TRUE(mCursor->SetCursor(cNameId("hand")));
    // The cursor is still hidden from the call above: visibility belongs to the service and not to
    // the entry, so a change of cursor keeps it.
    EXPECT_EQ(app->GetCurrentCursor(), 0u);
    mCursor->SetVisible(true);
    EXPECT_EQ(app->GetCurrentCursor(), app->GetArrowCursor());

    // To the drawn form and back.
    mCursor->SetUseSystemCursor(false);
    EXPECT_TRUE(mHand->IsVisible());
    EXPECT_EQ(app->GetCurrentCursor(), 0u);
    mCursor->SetUseSystemCursor(true);
    EXPECT_FALSE(mHand->IsVisible());
    EXPECT_EQ(app->GetCurrentCursor(), app->GetArrowCursor());
}

TEST_F(CursorTest, DrawnCursorFollowsTheScriptedMouseUnlessItsObjectIsDisabled)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    const platform::Viewport saved = graphics->GetViewport();
    graphics->SetViewport({0, 0, 1024, 768, 0, 1});
    auto owned = std::make_unique<platform::ScriptedInputSource>();
    platform::ScriptedInputSource* mouse = owned.get();
    // The service itself: a second object of its class would end the
    // service's life with its own.
    cWin32Input& input = *cWin32Input::GetInstance();
    // The service now owns the source. mouse stays usable until Initialize is given another one at
    // the end of the test.
    ASSERT_TRUE(input.Initialize(std::move(owned)));
    cCursorObject* root = mCursor->GetRoot();

    // Runs one frame in the order the data flows: scripted position, input service, mouse ray,
    // cursor root, and last the scene's Update, after which the world matrices are read. It
    // returns the ray's origin, where the cursor is expected in x and y.
    auto frame = [&](int32_t x, int32_t y) {
        mouse->SetCursor(x, y);
        input.Update(0.016f);
        // The scene's camera publishes the mouse ray from the input service.
        const cRay ray = mScene->GetCamera()->GetCamera().Unproject(input.GetPosition(2));
        mScene->SetMouseRay(ray);
        root->BeforeInput();
        mScene->Update(0.0f);
        return ray.origin;
    };

    mCursor->SetUseSystemCursor(false);
    ASSERT_TRUE(mCursor->SetCursor(cNameId("menu")));
    // Two positions far apart show that the cursor follows the mouse and was not just placed once.
    for (auto [x, y] : {std::pair{100, 200}, std::pair{640, 10}}) {
        const cVector3 origin = frame(x, y);
        const cVector3 at = mMenu->GetTransform().GetWorldMatrix().GetTranslation();
        EXPECT_NEAR(at.x, origin.x, 1e-3f);
        EXPECT_NEAR(at.y, origin.y, 1e-3f);
        // The depth is a constant and does not come from the ray.
        EXPECT_EQ(at.z, kCursorDepth);
    }
    // The loop ends at pixel 640, and the main camera puts a pixel's world x half a unit further,
    // hence 640.5.
    EXPECT_NEAR(mMenu->GetTransform().GetWorldMatrix().GetTranslation().x, 640.5f, 1e-3f);

    // A disabled cursor object stops the root where it is.
    ASSERT_TRUE(mCursor->SetCursor(cNameId("wait")));
    // The root takes over the enabled state of the current cursor's object, and wait is disabled
    // in the set. The frame at (300, 300) therefore leaves the root in place, and choosing menu
    // enables it again.
    EXPECT_FALSE(root->IsEnabled());
    const cVector3 before = root->GetTransform().GetWorldMatrix().GetTranslation();
    frame(300, 300);
    EXPECT_EQ(root->GetTransform().GetWorldMatrix().GetTranslation(), before);
    ASSERT_TRUE(mCursor->SetCursor(cNameId("menu")));
    EXPECT_TRUE(root->IsEnabled());
    graphics->SetViewport(saved);
    // Replaces this test's source, so its last mouse position does not carry over to later tests.
    // mouse must not be used after this.
    input.Initialize(std::make_unique<platform::ScriptedInputSource>());
}

TEST_F(CursorTest, SettingsHookReachesTheService)
{
    cConfigHooks hooks;
    HookCursorSettings(hooks);
    // The hooks are checked in both directions: what the setter writes is read from the service,
    // and the getter has to agree with it.
    hooks.setSystemCursor(false);
    EXPECT_FALSE(mCursor->GetUseSystemCursor());
    EXPECT_FALSE(hooks.getSystemCursor());
    // Ends with the system form switched on, the state that SetUp also starts from.
    hooks.setSystemCursor(true);
    EXPECT_TRUE(mCursor->GetUseSystemCursor());
}
