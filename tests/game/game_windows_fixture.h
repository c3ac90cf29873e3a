#pragma once
// The search, dialogue, window and menu tests: a location fixture with the
// game's own in-game interface (its "ispy_panel" with five lines) built on
// first use out of the scene's update, so what the tests read of it (fades,
// flights, effects, the strip) stays where the code under test left it; and
// text-table entries that are put back to empty afterwards.

#include "basic/source/text_manager.h"
#include "flume/include/flume.h"
#include "graphics/source/directx/matrix.h"
#include "location_fixture.h"
#include "sources/interface/game_interface.h"
#include "sources/objects/game_object_types.h"
#include "sources/objects/game_particles.h"
#include "tests/game/game_interface_fixture.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace windows_test {

using namespace location_test;

class GameWindowsTest : public LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        mCameraBaseline = mScene->GetCamera()->GetChildList().GetChildren();
        RegisterGameObjectTypes(); // the interface's slots
        std::string panel = "<object name=\"panel\" marker=\"ispy_panel\">";
        for (int i = 1; i <= 5; ++i)
            panel += "<object name=\"ispy_text_" + std::to_string(i) + "\"/>";
        Scene("gui", interface_test::GuiScene() + panel + "</object>\n");
        // The effects the found-items window starts, long enough to be seen.
        for (const char* effect : {"item_light_new", "item_flash_new"}) {
            IEmitterGroup* group = Flume_CreateEmitterGroup(effect);
            group->SetTimeLineLen(100000);
            group->AddEmitter()->SetMaxParticles(1);
        }
    }
    void TearDown() override
    {
        delete mGui;
        mGui = nullptr;
        // Windows the test left under the camera, newest first.
        std::vector<cSceneObject*> extra;
        for (cSceneObject* child : mScene->GetCamera()->GetChildList().GetChildren())
            if (std::find(mCameraBaseline.begin(), mCameraBaseline.end(), child) == mCameraBaseline.end())
                extra.push_back(child);
        for (auto it = extra.rbegin(); it != extra.rend(); ++it)
            delete *it;
        while (cSceneObject* owner = mScene->GetInputOwner())
            mScene->SetInputCapture(owner, false);
        for (const auto& [chapter, item] : mTexts)
            cTextManager::GetInstance()->AddText(cNameId(chapter), cNameId(chapter), cNameId(item), u"");
        LocationTest::TearDown();
    }

    // The in-game interface (after Open), without parent.
    cGameInterface* Gui()
    {
        if (!mGui)
            mGui = new cGameInterface(cNameId("gui"), nullptr);
        return mGui;
    }
    // The interface, whose search the tests drive.
    cSceneObject* MakeInterface() { return Gui(); }
    static std::string LineText(cSceneObject* line) { return line->GetProperties().GetString(cNameId("text")); }

    // What the interface holds now: its search panel, its queued fades of
    // objects not its own ("object:hide" or ":show"), its flights, the
    // effects it started and whether each of those was stopped.
    bool PanelShown() { return Gui()->TestMode(cGameInterface::kIspyPanelShown); }
    std::vector<std::string> Fades()
    {
        std::vector<std::string> fades;
        for (const cGameInterface::Fade& fade : Gui()->GetFades())
            if (!IsBelow(fade.object, Gui()))
                fades.push_back(fade.object->GetName().GetString() + (fade.hide ? ":hide" : ":show"));
        return fades;
    }
    std::vector<cGameParticles*> Effects()
    {
        std::vector<cGameParticles*> effects;
        for (cSceneObject* child : Gui()->GetChildList().GetChildren())
            if (auto* effect = dynamic_cast<cGameParticles*>(child);
                effect && child->GetName().GetString().rfind("part_", 0) == 0)
                effects.push_back(effect);
        return effects;
    }
    size_t StoppedEffects()
    {
        size_t stopped = 0;
        for (cGameParticles* effect : Effects()) {
            uint32_t id = 0;
            IEmitterGroup* group = effect->GetEmitterGroup(&id);
            stopped += group && group->IsExist(id) && group->IsFinish() ? 1 : 0;
        }
        return stopped;
    }

    // A text of chapter and section alike ("ispy" / "ispy" / item).
    void Text(const std::string& chapter, const std::string& item, const std::u16string& text)
    {
        cTextManager::GetInstance()->AddText(cNameId(chapter), cNameId(chapter), cNameId(item), text);
        mTexts.emplace_back(chapter, item);
    }

    // A fresh primary press (down this frame, up before) with the mouse at
    // the point, then the button up again after the call.
    template <class F>
    auto PressAt(float x, float y, F during)
    {
        PointAt(x, y);
        mMouse->SetButton(0, true);
        cWin32Input::GetInstance()->Update(0.016f);
        auto result = during();
        mMouse->SetButton(0, false);
        cWin32Input::GetInstance()->Update(0.016f);
        return result;
    }
    void Release()
    {
        mMouse->SetButton(0, false);
        cWin32Input::GetInstance()->Update(0.016f);
    }

    cGameInterface* mGui = nullptr;

private:
    std::vector<std::pair<std::string, std::string>> mTexts;
    std::vector<cSceneObject*> mCameraBaseline;
};

// Counts script calls into the global "calls" of the location's script.
inline const char* const kCountingScript = R"(
trace = ""
function note(s) trace = trace .. s .. ";" end
function done(id) note("done") end
function onItemFound(id, name) note("found:" .. name) end
function onCloseDiary(id) note("diary closed") end
)";

} // namespace windows_test
