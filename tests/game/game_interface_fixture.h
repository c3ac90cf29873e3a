/*
 * Builds a "gui" and a "hall" scene from markup strings, puts a cGameInterface over the first and
 * drives it by hand. Tests prepare mStore, call BuildGui, then pass time with Step or input with
 * GuiFrame and ClickAt, and read the outcome through the look-up helpers. Apart from the clip
 * queries and InventoryUpdates, those helpers dereference mGui, so BuildGui has to come first.
 */
#pragma once
// The in-game interface built over a test location from a small "gui"
// written in code: the panel buttons, a day map with seven icons, twelve
// inventory slots, the tooltip and three task lines. A recording
// controller on the interface notes every clip played on it.

#include "flume/include/flume.h"
#include "sources/interface/game_interface.h"
#include "sources/ispy/ispy_manager.h"
#include "basic/source/text_manager.h"
#include "graphics/source/directx/direct_graphics.h"
#include "sources/interface/inventory_slot.h"
#include "sources/game_cursor.h"
#include "sources/objects/game_object_types.h"
#include "tests/game/location_fixture.h"

#include <algorithm>

namespace interface_test {

using location_test::At;

inline std::string GuiScene()
{
    std::string s;
    // Appends to s by reference; inner becomes the button's child markup, as the hint button's
    // particles do.
    auto button = [&](const char* name, float x, float y, const std::string& inner = std::string()) {
        s += std::string("<button name=\"") + name + "\" marker=\"*\" " + At(x, y, -1) + ">" + inner + "</button>\n";
    };
    button("menu", 0, 0);
    button("diary", 100, 0);
    button("goals", 200, 0);
    button("baggage", 300, 0);
    button("hint", 400, 0, "<particles name=\"p_medalion_hint_fill\" marker=\"*\" effect=\"none\"/>");
    button("exit", 500, 0);
    button("arrows_r", 600, 0);
    button("arrows_l", 700, 0);
    s += "<object name=\"skip\" marker=\"*\"/><object name=\"hint1\" marker=\"*\"/>\n";
    s += "<object name=\"map_button\" marker=\"*\" " + At(800, 0, -1) + "><object name=\"day1\" " + At(0, 300, 0) + ">";
    for (int i = 1; i <= 7; ++i) {
        // The icons sit inside map_button, which is itself at x 800, so taking 800 off cancels the
        // parent's offset: map1 at 110 - 800 = -690 comes out at 110, map7 at 770.
        s += "<object name=\"map" + std::to_string(i) + "\" scene=\"loc" + std::to_string(i) + "\" " +
             At(float(i * 110 - 800), 0, -1) + "/>";
        s += "<object name=\"map_" + std::to_string(i) + "\"/>";
    }
    s += "</object><object name=\"map_day_1\"/></object>\n";
    s += "<object name=\"inv_panel\" marker=\"*\" " + At(0, 600, -1) + "><object name=\"clip_rect\"/>";
    for (int i = 1; i <= 12; ++i)
        s += "<inventory name=\"slot" + std::to_string(i) + "\" " + At(float(i * 60), 0, 0) +
             "><text name=\"text\"/></inventory>";
    s += "</object>\n";
    for (const char* text : {"tooltip", "task1", "task2", "task3", "gametext"})
        s += std::string("<text name=\"") + text + "\" marker=\"*\"/>\n";
    return s;
}

class InterfaceTest : public location_test::LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        RegisterGameObjectTypes();
        Scene("gui", GuiScene());
        Scene("hall", "<object name=\"thing\" " + At(100, 300, 0) + "/>");
        // The script counts its own calls in a Lua global, which InventoryUpdates reads back.
        Write("inventory.lua", "updates = 0\nfunction onInventoryUpdate() updates = updates + 1 end\n");
        Open();
        // One long-lived emitter: the template "spark".
        IEmitterGroup* spark = Flume_CreateEmitterGroup("spark");
        spark->SetTimeLineLen(100000);
        spark->AddEmitter()->SetMaxParticles(1);
    }
    void TearDown() override
    {
        // Goes before the base teardown because the interface was built on mScene's root. A test
        // that never called BuildGui deletes a null pointer, which does nothing.
        delete mGui;
        mGui = nullptr;
        // A global that tests may change, so it is put back for the next one; at 70, seven seconds
        // add 0.1 of a charge.
        gHintRechargeTime = 70.0f;
        LocationTest::TearDown();
    }

    // The interface under the scene's root, working, with every element
    // given a 100 x 100 box.
    void BuildGui()
    {
        // A game in play: the four saved buttons on.
        mStore->buttonStates = {1, 1, 1, 1};
        mGui = new cGameInterface(cNameId("gui"), mScene->GetRoot());
        GiveBoxes(mGui);
        // Added before Show, so clips started while the interface appears are recorded too.
        mGui->GetControllers().Add(&mClips);
        mGui->Show();
        for (int i = 0; i < 3; ++i)
            Step(0.016f);
    }
    static void GiveBoxes(cSceneObject* object)
    {
        for (cSceneObject* child : object->GetChildList().GetChildren()) {
            // Slots get no box, but the walk still goes down into their children. The object
            // passed in gets none either.
            if (!dynamic_cast<cInventorySlot*>(child))
                location_test::GiveBox(child);
            GiveBoxes(child);
        }
    }
    // World state is refreshed before Update and again after it, so checks that follow see what
    // Update changed.
    void Step(float dt)
    {
        mScene->GetRoot()->UpdateWorldState(false, false);
        mGui->Update(dt);
        mScene->GetRoot()->UpdateWorldState(false, false);
    }
    // One input frame of the interface and its children.
    void GuiFrame(bool leftDown)
    {
        // The button is set before the input update so that this frame's dispatch sees it.
        mMouse->SetButton(0, leftDown);
        cWin32Input::GetInstance()->Update(0.016f);
        mScene->GetRoot()->UpdateWorldState(false, false);
        mGui->DispatchInput(true);
    }
    // A press frame and a release frame, leaving the button up; the interface's Update is not
    // called, so timed effects need a Step.
    void ClickAt(float x, float y)
    {
        PointAt(x, y);
        GuiFrame(true);
        GuiFrame(false);
    }
    cSceneObject* Find(const char* marker) const { return mGui->FindByMarker(marker); }
    bool Played(const char* clip) const
    {
        return std::find(mClips.played.begin(), mClips.played.end(), clip) != mClips.played.end();
    }
    int PlayCount(const char* clip) const { return int(std::count(mClips.played.begin(), mClips.played.end(), clip)); }
    // The marker must exist: the result of Find is not checked.
    std::string Text(const char* marker) const { return Find(marker)->GetProperties().GetString("text"); }
    int InventoryUpdates()
    {
        cResourceHandle<cScriptResource> script("inventory");
        lua_State* lua = script.Get()->GetState()->GetLuaState();
        lua_getglobal(lua, "updates");
        const int n = int(lua_tointeger(lua, -1));
        // Pops the value lua_getglobal pushed, keeping the script's stack balanced between calls.
        lua_pop(lua, 1);
        return n;
    }

    cGameInterface* mGui = nullptr;
    cRecordingController mClips;
};

} // namespace interface_test
