#pragma once
// The search, dialogue, window and menu tests: a location fixture with the
// game's window and dialogue hooks installed, a stand-in interface object
// (its "ispy_panel" with five lines), the hooks of the interface and the
// inventory recorded, and text-table entries that are put back to empty
// afterwards.

#include "basic/source/text_manager.h"
#include "graphics/source/directx/matrix.h"
#include "location_fixture.h"
#include "sources/dialogue/dialogue_seams.h"
#include "sources/interface/interface_links.h"
#include "sources/windows/game_window_seams.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace windows_test {

using namespace location_test;

struct cFlight {
    std::string item;
    float startX = 0.0f;
    float targetY = 0.0f;
};

class GameWindowsTest : public LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        mCameraBaseline = mScene->GetCamera()->GetChildList().GetChildren();
        InstallGameWindowSeams();
        InstallDialogueSeams();
        cLocationSeams& seams = LocationSeams();
        seams.gameInterface.Exists = [] { return true; };
        seams.gameInterface.QueueFade = [this](cSceneObject* object, float, bool hide) {
            mFades.push_back(object->GetName().GetString() + (hide ? ":hide" : ":show"));
        };
        seams.gameInterface.ShowIspyPanel = [this](bool on) { mPanelShown = on; };
        seams.gameInterface.IsIspyPanelShown = [this] { return mPanelShown; };
        seams.gameInterface.SetButtonState = [this](const std::string& name, bool on) {
            mButtons.push_back(name + (on ? ":on" : ":off"));
        };
        seams.gameInterface.SpawnEffectId = [this](const std::string& name, float x, float, float, bool, float) {
            mEffects.push_back(name + "@" + std::to_string(int(x)));
            return int(mEffects.size());
        };
        seams.gameInterface.StopEffect = [this](int32_t id) { mStopped.push_back(id); };
        seams.gameInterface.AddFlyingItem = [this](const std::string& item, int32_t, const std::string&, const cMatrix& start,
                                                   const cMatrix& target, float) {
            mFlights.push_back({item, start.m[3][0], target.m[3][1]});
        };
        seams.inventory.AddItem = [this](const std::string& item, int32_t count) {
            mAdded.push_back(item + ":" + std::to_string(count));
        };
        seams.services.StartNewGame = [this] { ++mNewGames; };
        seams.services.GoToMainMenu = [this] { ++mMainMenus; };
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
        InterfaceLinks() = cInterfaceLinks();
        LocationTest::TearDown();
    }

    // The stand-in interface under the scene's root, its panel of lines
    // "ispy_text_1" to "ispy_text_<lines>".
    cSceneObject* MakeInterface(int lines = 5)
    {
        mGui = new cSceneObject(cNameId("gui"), mScene->GetRoot());
        auto* panel = new cSceneObject(cNameId("panel"), mGui);
        panel->SetMarker(cNameId("ispy_panel"));
        for (int i = 1; i <= lines; ++i)
            new cSceneObject(cNameId("ispy_text_" + std::to_string(i)), panel);
        return mGui;
    }
    static std::string LineText(cSceneObject* line) { return line->GetProperties().GetString(cNameId("text")); }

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

    cSceneObject* mGui = nullptr;
    bool mPanelShown = false;
    std::vector<std::string> mFades, mButtons, mEffects, mAdded;
    std::vector<int32_t> mStopped;
    std::vector<cFlight> mFlights;
    int mNewGames = 0;
    int mMainMenus = 0;

private:
    std::vector<std::pair<std::string, std::string>> mTexts;
    std::vector<cSceneObject*> mCameraBaseline;
};

// Counts script calls into the global "calls" of the location's script.
inline const char* kCountingScript = R"(
trace = ""
function note(s) trace = trace .. s .. ";" end
function done(id) note("done") end
function onItemFound(id, name) note("found:" .. name) end
function onCloseDiary(id) note("diary closed") end
)";

} // namespace windows_test
