#pragma once
// A small test location ("den") with a script, for tests that drive the
// game's script functions from Lua and watch what they change in the game,
// its locations and its interface.

#include "game_interface_fixture.h"
#include "location_fixture.h"

#include "game_scene/source/scene_loader_base.h"
#include "basic/source/win32/folders.h"
#include "platform/shell/message_box.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace script_test {

// Three objects side by side and a zoom "den_zoom" with one of its own.
class ScriptTest : public location_test::LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        platform::SetMessageBoxesHeadless(true);
        Scene("den", "<object name=\"bg\" marker=\"background\" " + location_test::At(0, 0, 50) +
                         "/>\n<object name=\"lamp\" " + location_test::At(100, 100, 10) + "/>\n<object name=\"vase\" " +
                         location_test::At(300, 100, 10) + "/>\n<object name=\"rug\" " +
                         location_test::At(500, 100, 10) + "/>\n");
        Scene("den_zoom", "<object name=\"bg\" marker=\"background\" " + location_test::At(0, 0, 50) +
                              "/>\n<object name=\"box\" " + location_test::At(100, 100, 10) + "/>\n");
        // The in-game interface: panel buttons ("hint" among them), a day map,
        // twelve slots and a "gametext" line.
        Scene("gui", interface_test::GuiScene());
        Write("den.lua", location_test::kTraceScript);
        Write("den_zoom.lua", location_test::kTraceScript);
        mCameraChildren = mScene->GetCamera()->GetChildList().GetChildren();
    }
    void TearDown() override
    {
        SettleLoaders();
        // What the game built under the camera (loaded locations, menus,
        // logo sequences, movie windows) goes with the test.
        std::vector<cSceneObject*> children = mScene->GetCamera()->GetChildList().GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (std::find(mCameraChildren.begin(), mCameraChildren.end(), *it) == mCameraChildren.end())
                delete *it;
        platform::SetMessageBoxesHeadless(false);
        LocationTest::TearDown();
    }

    cGameLocation* BuildDen()
    {
        Open();
        mDen = Build("den");
        return mDen;
    }

    // Runs the chunk in the location's script with `id` set to its id; the
    // error text, or "" when it ran.
    static std::string Lua(cGameLocation* location, const std::string& code)
    {
        lua_State* lua = location->GetScript()->GetLuaState();
        lua_pushinteger(lua, location->GetId());
        lua_setglobal(lua, "id");
        if (luaL_dostring(lua, code.c_str()) == 0)
            return "";
        std::string error = lua_tostring(lua, -1) ? lua_tostring(lua, -1) : "?";
        lua_pop(lua, 1);
        return error;
    }
    // The global `result` after the chunk, as Lua's tostring writes it.
    static std::string Result(cGameLocation* location, const std::string& code)
    {
        const std::string error = Lua(location, "result = nil\n" + code + "\nresult = tostring(result)");
        if (!error.empty())
            return "error: " + error;
        lua_State* lua = location->GetScript()->GetLuaState();
        lua_getglobal(lua, "result");
        std::string text = lua_tostring(lua, -1) ? lua_tostring(lua, -1) : "";
        lua_pop(lua, 1);
        return text;
    }

    // Lets loader threads hand over and end.
    void SettleLoaders()
    {
        for (int i = 0; i < 500 && cSceneLoaderBase::IsLoading(); ++i) {
            mScene->FlushQueue();
            mScene->Update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        mScene->FlushQueue();
        mScene->Update(0.0f);
    }

    // The in-game interface, built by the game's link from "gui".
    cWindow* InstallInterface()
    {
        RegisterGameObjectTypes(); // its slots
        mGame->GetInterfaceLink().Show();
        mScene->FlushQueue();
        return mGame->GetInterface();
    }

    cGameLocation* mDen = nullptr;

private:
    std::vector<cSceneObject*> mCameraChildren;
};

} // namespace script_test
