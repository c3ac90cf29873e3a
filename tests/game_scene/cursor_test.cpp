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
#include "tests/platform/cursor/cursor_fixture.h"
#include "tests/resource_man/resource_test_support.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

namespace {

const char* const kCursorSet = R"(<resource name="cursor_set" type="resource_scene">
	<object name="menu" local="1 0 0 0 1 0 0 0 1 40 50 60"/>
	<object name="hand"/>
	<object name="wait" enabled="false"/>
</resource>)";

class CursorTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // One set of system cursors for the process: the service keeps its
        // cursors from test to test, and ids are only unique within a set.
        static platform::HeadlessCursorSystem* const shared = [] {
            auto headless = std::make_unique<platform::HeadlessCursorSystem>();
            platform::HeadlessCursorSystem* kept = headless.get();
            cWin32Data::GetInstance()->AttachCursors(std::move(headless));
            return kept;
        }();
        system = shared;
        cursor = cCursor::GetInstance();
        cMemoryStream text;
        text.Write(kCursorSet, uint32_t(strlen(kCursorSet)));
        text.Seek(0, cDataStream::kSeekBegin);
        cXmlDocument document(text);
        set = std::make_unique<cResourceScene>(cNameId("cursor_set"), nullptr);
        set->LoadDescription(document.root);
        const cursor_fixture::Bytes bytes = cursor_fixture::SolidCursor(24, 0xFF00FF00);
        menuFile = cResourceManager::Acquire()->CreateByExtension(
            "cur", cNameId("menu_file"), std::make_unique<cBytesDataAccessor>(std::string(bytes.begin(), bytes.end())));
        ASSERT_NE(menuFile, nullptr);
        cursor->SetVisible(true);
        cursor->SetUseSystemCursor(true);
        cursor->Load(cNameId("cursor_set"));
        cursor->AddCursor(cNameId("menu"), cNameId("spin"), cNameId("menu_file"), 0.75f);
        cursor->AddCursor(cNameId("hand"), cNameId(), cNameId("no_such_file"), 0.0f);
        cursor->AddCursor(cNameId("wait"), cNameId(), cNameId(), 0.0f);
        ASSERT_NE(cursor->GetRoot(), nullptr);
        menu = cursor->Find(cNameId("menu"))->object;
        hand = cursor->Find(cNameId("hand"))->object;
        ASSERT_NE(menu, nullptr);
        menu->GetControllers().Add(&clips);
    }
    void TearDown() override
    {
        if (menu && cursor->GetRoot())
            menu->GetControllers().Remove(&clips);
        SceneTest::TearDown();
        EXPECT_EQ(cursor->GetRoot(), nullptr); // went with the camera's children
    }
    platform::CursorId MenuSystemCursor() const { return cursor->Find(cNameId("menu"))->cursor->GetHandle(); }

    platform::HeadlessCursorSystem* system = nullptr;
    cCursor* cursor = nullptr;
    std::unique_ptr<cResourceScene> set;
    std::unique_ptr<cResource> menuFile;
    cSceneObject* menu = nullptr;
    cSceneObject* hand = nullptr;
    cRecordingController clips;
};

} // namespace

TEST_F(CursorTest, LoadMakesHiddenObjectsAtTheOriginInFrontOfTheScene)
{
    cCursorObject* root = cursor->GetRoot();
    EXPECT_EQ(root->GetParent(), scene->GetCamera());
    EXPECT_EQ(root->GetSort(), 1000);
    ASSERT_EQ(root->GetChildList().GetCount(), 3u);
    for (cSceneObject* child : root->GetChildList().GetChildren()) {
        EXPECT_FALSE(child->IsVisible());
        EXPECT_EQ(child->GetSort(), 1000);
        EXPECT_EQ(child->GetTransform().GetLocalMatrix().GetTranslation(), cVector3(0, 0, 0));
    }
    EXPECT_EQ(cursor->GetCurrent(), nullptr);
    ASSERT_TRUE(cursor->Find(cNameId("menu"))->cursor);
    EXPECT_NE(MenuSystemCursor(), 0u);
    EXPECT_FALSE(cursor->Find(cNameId("hand"))->cursor); // no bytes: no system cursor

    // A second load keeps the definitions of the names it has and drops the
    // rest; the old objects go with the old root.
    cursor->AddCursor(cNameId("stray"), cNameId(), cNameId(), 0.0f);
    menu->GetControllers().Remove(&clips);
    menu = nullptr;
    cursor->Load(cNameId("cursor_set"));
    EXPECT_EQ(scene->GetCamera()->GetChildList().GetCount(), cameraBaseline.size() + 1);
    EXPECT_EQ(cursor->Find(cNameId("stray")), nullptr);
    ASSERT_NE(cursor->Find(cNameId("menu")), nullptr);
    EXPECT_TRUE(cursor->Find(cNameId("menu"))->cursor);
    EXPECT_EQ(cursor->Find(cNameId("menu"))->speed, 0.75f);
    EXPECT_EQ(cursor->Find(cNameId("menu"))->object, cursor->GetRoot()->FindChild("menu"));

    // A name with no description changes nothing.
    cCursorObject* kept = cursor->GetRoot();
    cursor->Load(cNameId("no_such_cursor_set"));
    EXPECT_EQ(cursor->GetRoot(), kept);
}

TEST_F(CursorTest, MissingNameLogsAndKeepsTheCurrentCursor)
{
    cursor->SetUseSystemCursor(false);
    ASSERT_TRUE(cursor->SetCursor(cNameId("menu")));
    LogCapture log;
    EXPECT_FALSE(cursor->SetCursor(cNameId("no_such_cursor")));
    EXPECT_EQ(log.Count("Cursor 'no_such_cursor' missing\n"), 1u);
    EXPECT_EQ(cursor->GetCurrent(), cursor->Find(cNameId("menu")));
    EXPECT_TRUE(menu->IsVisible());
}

TEST_F(CursorTest, DrawnFormShowsOnlyTheCurrentObjectAndPlaysItsClip)
{
    cursor->SetUseSystemCursor(false);
    EXPECT_EQ(cWin32Data::GetInstance()->GetCurrentCursor(), 0u);
    ASSERT_TRUE(cursor->SetCursor(cNameId("menu")));
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(clips.clip, cNameId("spin"));
    EXPECT_EQ(clips.duration, 0.75f);
    EXPECT_EQ(clips.plays, 1);
    // The same name again plays anew and stays visible.
    ASSERT_TRUE(cursor->SetCursor(cNameId("menu")));
    EXPECT_EQ(clips.plays, 2);
    EXPECT_TRUE(menu->IsVisible());

    ASSERT_TRUE(cursor->SetCursor(cNameId("hand")));
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(hand->IsVisible());

    EXPECT_TRUE(cursor->SetVisible(false));
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_EQ(cWin32Data::GetInstance()->GetCurrentCursor(), 0u);
    EXPECT_FALSE(cursor->SetVisible(true));
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_EQ(cWin32Data::GetInstance()->GetCurrentCursor(), 0u);
}

TEST_F(CursorTest, SystemFormShowsTheEntrysCursorOrTheArrow)
{
    cWin32Data* app = cWin32Data::GetInstance();
    ASSERT_TRUE(cursor->SetCursor(cNameId("menu")));
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(app->GetCurrentCursor(), MenuSystemCursor());
    EXPECT_EQ(system->ShownWidth(), 24);
    // Hiding leaves the entry's own system cursor on screen.
    cursor->SetVisible(false);
    EXPECT_EQ(app->GetCurrentCursor(), MenuSystemCursor());

    // An entry without one: no pointer while hidden, the arrow when shown.
    ASSERT_TRUE(cursor->SetCursor(cNameId("hand")));
    EXPECT_EQ(app->GetCurrentCursor(), 0u);
    cursor->SetVisible(true);
    EXPECT_EQ(app->GetCurrentCursor(), app->GetArrowCursor());

    // To the drawn form and back.
    cursor->SetUseSystemCursor(false);
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_EQ(app->GetCurrentCursor(), 0u);
    cursor->SetUseSystemCursor(true);
    EXPECT_FALSE(hand->IsVisible());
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
    ASSERT_TRUE(input.Initialize(std::move(owned)));
    cCursorObject* root = cursor->GetRoot();

    auto frame = [&](int32_t x, int32_t y) {
        mouse->SetCursor(x, y);
        input.Update(0.016f);
        // The scene's camera publishes the mouse ray from the input service.
        const cRay ray = scene->GetCamera()->GetCamera().Unproject(input.GetPosition(2));
        scene->SetMouseRay(ray);
        root->BeforeInput();
        scene->Update(0.0f);
        return ray.origin;
    };

    cursor->SetUseSystemCursor(false);
    ASSERT_TRUE(cursor->SetCursor(cNameId("menu")));
    for (auto [x, y] : {std::pair{100, 200}, std::pair{640, 10}}) {
        const cVector3 origin = frame(x, y);
        const cVector3 at = menu->GetTransform().GetWorldMatrix().GetTranslation();
        EXPECT_NEAR(at.x, origin.x, 1e-3f);
        EXPECT_NEAR(at.y, origin.y, 1e-3f);
        EXPECT_EQ(at.z, kCursorDepth);
    }
    EXPECT_NEAR(menu->GetTransform().GetWorldMatrix().GetTranslation().x, 640.5f, 1e-3f);

    // A disabled cursor object stops the root where it is.
    ASSERT_TRUE(cursor->SetCursor(cNameId("wait")));
    EXPECT_FALSE(root->IsEnabled());
    const cVector3 before = root->GetTransform().GetWorldMatrix().GetTranslation();
    frame(300, 300);
    EXPECT_EQ(root->GetTransform().GetWorldMatrix().GetTranslation(), before);
    ASSERT_TRUE(cursor->SetCursor(cNameId("menu")));
    EXPECT_TRUE(root->IsEnabled());
    graphics->SetViewport(saved);
    input.Initialize(std::make_unique<platform::ScriptedInputSource>());
}

TEST_F(CursorTest, SettingsHookReachesTheService)
{
    cConfigHooks hooks;
    HookCursorSettings(hooks);
    hooks.setSystemCursor(false);
    EXPECT_FALSE(cursor->GetUseSystemCursor());
    EXPECT_FALSE(hooks.getSystemCursor());
    hooks.setSystemCursor(true);
    EXPECT_TRUE(cursor->GetUseSystemCursor());
}
