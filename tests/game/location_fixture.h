#pragma once
// Locations built from scene descriptions and scripts written into a temp
// folder, with the scripted input source driving the mouse and a fresh
// progress store made current. The lists the test's games open end with
// the test.

#include "basic/source/functor.h"
#include "basic/source/win32/folders.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/input/scripted_input_source.h"
#include "resource_man/source/resource_manager.h"
#include "script/source/lua_stack.h"
#include "script/source/script_server.h"
#include "script/source/script_state.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/location/game_location.h"
#include "tests/basic/temp_folder.h"
#include "tests/game/game_lists_scope.h"
#include "tests/game_scene/scene_test_util.h"
#include "tests/sound/null_sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace location_test {

// Every object is a 100 x 100 square from its translation; the box is set
// in code because plain objects have no model to take it from.
inline void GiveBox(cSceneObject* object, float size = 100.0f)
{
    object->GetCollision().SetLocalBox(cBoundingBox({0, 0, -1}, {size, size, 1}));
}

// The object is the ancestor or one of its descendants.
inline bool IsBelow(const cSceneObject* object, const cSceneObject* ancestor)
{
    for (const cSceneObject* at = object; at; at = at->GetParent())
        if (at == ancestor)
            return true;
    return false;
}

// The lower-left half of a size x size square from the translation: its box
// is the whole square, but only a point below the diagonal hits it. Keep it
// alive while the object uses it.
struct TriangleShape {
    explicit TriangleShape(float size)
    {
        corners[1] = {size, 0, 0};
        corners[2] = {0, size, 0};
        shape.kind = cCollisionShape::kTriangles;
        shape.box = cBoundingBox({0, 0, -1}, {size, size, 1});
        shape.vertices = corners;
        shape.vertexCount = 3;
    }
    TriangleShape(const TriangleShape&) = delete;
    TriangleShape& operator=(const TriangleShape&) = delete;
    void GiveTo(cSceneObject* object) const { object->GetCollision().SetShape(&shape); }

    cVector3 corners[3] = {};
    cCollisionShape shape;
};

// "local" holds the rows x, y, z axes and the translation.
inline std::string At(float x, float y, float z)
{
    return "local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\"";
}

// A name no earlier run of a test in this process has used: what the game
// says once per name is said again when the test runs again.
inline std::string RunName(const std::string& base)
{
    static std::atomic<int> gRuns{0};
    return base + "_" + std::to_string(gRuns++);
}

// Appends "what;" to the script's global trace; the handlers record their
// arguments.
inline const char* const kTraceScript = R"(
trace = ""
function note(s) trace = trace .. s .. ";" end
function onLoadLocation(id) note("load:" .. id) end
function onRunLocation(id) note("run") end
function onStopLocation(id) note("stop") end
function on_click(id, name) note("click:" .. id .. ":" .. name) end
function on_use(id, name, item) note("use:" .. name .. ":" .. item) end
function on_up(id, name) note("up:" .. name) end
function on_timer(id) note("timer") end
function on_exit(id) note("exit") end
)";

class LocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game writes its settings, profile list and saves below the
        // user folder: one of the test's own, never the working folder.
        mOldUserFolder = GetUserDataFolder();
        SetUserDataFolder(mUserFolder.Str() + "/");
        sound_test::GetNullSound();
        mScene = cGameScene::GetInstance();
        mGame = std::make_unique<cGame>();
        cScriptServer::GetInstance(); // the "lua" kind
        auto source = std::make_unique<platform::ScriptedInputSource>();
        mMouse = source.get();
        ASSERT_TRUE(cWin32Input::GetInstance()->Initialize(std::move(source)));
        mStore = std::make_unique<cGameProgress>();
        mStore->OnLoaded();
    }
    void TearDown() override
    {
        mScene->FlushQueue();
        mScene->Update(0.0f);
        // Locations the scene has not deleted itself, newest first.
        std::vector<cSceneObject*> children = mScene->GetRoot()->GetChildList().GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (dynamic_cast<cGameLocation*>(*it))
                delete *it;
        mScene->FlushQueue();
        mStore.reset();
        mGame.reset();
        if (!mContainerPath.empty())
            cResourceManager::Acquire()->RemoveContainer(mContainerPath);
        mScene->SetMouseRay(cRay());
        SetUserDataFolder(mOldUserFolder);
    }

    // Writes the files, then opens the folder as a container.
    void Write(const std::string& file, const std::string& text) { WriteWholeFile(mFolder.File(file), text); }
    // The sample content's model NAME.gscene, as the game ships it.
    void CopySampleModel(const std::string& name)
    {
        Write(name + ".gscene", ReadWholeFile(std::string(CF_CONTENT_DIR) + "/game_pack/models/" + name + ".gscene"));
    }
    void Scene(const std::string& name, const std::string& objects)
    {
        Write(name + ".resource",
              "<resource name=\"" + name + "\" type=\"resource_scene\">\n" + objects + "</resource>\n");
    }
    void Open()
    {
        mContainerPath = mFolder.Str();
        ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(mContainerPath));
    }

    // A top location attached to the scene's root, deleted by the fixture.
    cGameLocation* Build(const char* name)
    {
        auto* location = new cGameLocation(cNameId(name), nullptr);
        location->SetParent(mScene->GetRoot());
        for (cSceneObject* child : location->GetChildList().GetChildren())
            GiveBox(child);
        return location;
    }
    // Run, then enough updates for working state and the first interactive
    // update.
    void RunToWorking(cGameLocation* location)
    {
        location->Run();
        for (int i = 0; i < 3; ++i)
            mScene->Update(0.016f);
        ASSERT_EQ(location->GetState(), cWindow::kWorking);
    }

    static std::string Trace(cGameLocation* location)
    {
        cScriptState* script = location->GetScript();
        if (!script)
            return "<no script>";
        lua_State* lua = script->GetLuaState();
        lua_getglobal(lua, "trace");
        std::string text = lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "";
        lua_pop(lua, 1);
        return text;
    }
    static void ClearTrace(cGameLocation* location)
    {
        lua_State* lua = location->GetScript()->GetLuaState();
        lua_pushstring(lua, "");
        lua_setglobal(lua, "trace");
    }

    // Updates the scene until the condition holds (loaders run on their own
    // threads meanwhile); false after two seconds.
    template <class F>
    bool UpdateUntil(F done)
    {
        for (int i = 0; i < 400; ++i) {
            mScene->Update(0.0f);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Points the mouse ray at a scene point, straight into the screen.
    void PointAt(float x, float y)
    {
        cRay ray;
        ray.origin = {x, y, -1800.0f};
        ray.direction = {0.0f, 0.0f, 3600.0f};
        mScene->SetMouseRay(ray);
    }
    // One input frame with the left button held or not, given to the
    // object's input step.
    void Frame(bool leftDown, cSceneObject* object)
    {
        mMouse->SetButton(0, leftDown);
        cWin32Input::GetInstance()->Update(0.016f);
        object->ProcessInput();
    }
    void Click(float x, float y, cSceneObject* object)
    {
        PointAt(x, y);
        Frame(true, object);
        Frame(false, object);
    }

    TempFolder mFolder;
    std::string mContainerPath;
    cGameScene* mScene = nullptr;
    platform::ScriptedInputSource* mMouse = nullptr;
    std::unique_ptr<cGameProgress> mStore;
    std::unique_ptr<cGame> mGame;

private:
    TempFolder mUserFolder;
    std::string mOldUserFolder;
    // Outlives the TearDown of a derived fixture, which may still close
    // lists of its own that stand in for the game's.
    GameListsScope mGameLists;
};

} // namespace location_test
