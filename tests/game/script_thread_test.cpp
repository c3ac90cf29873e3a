#include "script_fixture.h"

#include "basic/source/text_manager.h"
#include "sources/location/scene_loaders.h"

#include <mutex>
#include <set>

using namespace script_test;

namespace {

// A location whose start-up script reaches the interface, the sounds, the
// effects and its own objects while a loader builds it.
const char* kLoftScript = R"(
function onLoadLocation(id)
  game_add_task("sweep")
  game_update_panel("hint", true)
  game_add_tooltip("dusty")
  game_map("day1")
  game_add_loc(2, true)
  game_sound("creak")
  loc_music(id, "theme")
  loc_ambient(id, "wind", 1, 2)
  loc_fade(id, true, "crate")
  game_script_mg(true)
  loc_print("loft", "tooltip", "dusty")
  result = game_play_particle("dust", 1, 2, 3, false, 1)
  game_stop_particle(3)
  loc_ispy_generate(id, 1)
  game_add_dialog("talk", "")
  loc_freeze_enable(id, true)
  game_mouse_lock()
end
)";

class ScriptThread : public ScriptTest {
protected:
    // Every hook notes its name and whether it ran on the main thread.
    void Note(const char* name)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReached.insert(name);
        if (std::this_thread::get_id() != mMainThread)
            mOffMain.insert(name);
    }
    std::mutex mMutex;
    std::set<std::string> mReached;
    std::set<std::string> mOffMain;
    std::thread::id mMainThread = std::this_thread::get_id();
};

TEST_F(ScriptThread, EffectsOfAScriptRunByALoaderWaitForTheMainThread)
{
    Scene("loft", "<object name=\"crate\" " + location_test::At(100, 100, 10) + "/>\n");
    Write("loft.lua", kLoftScript);
    Open();
    cTextManager::GetInstance()->AddText(cNameId("loft"), cNameId("tooltip"), cNameId("dusty"), u"Dusty");
    InstallInterface();
    cGameInterfaceSeam& gui = LocationSeams().gameInterface;
    gui.Exists = [this] { Note("Exists"); return true; };
    gui.SetButtonState = [this](const std::string&, bool) { Note("SetButtonState"); };
    gui.ShowTooltip = [this](const std::u16string&) { Note("ShowTooltip"); };
    gui.UpdateMap = [this](const std::string&) { Note("UpdateMap"); };
    gui.SetMapIcon = [this](int, bool) { Note("SetMapIcon"); };
    gui.QueueFade = [this](cSceneObject*, float, bool) { Note("QueueFade"); };
    gui.SetMinigameMode = [this](bool) { Note("SetMinigameMode"); };
    gui.SpawnEffectId = [this](const std::string&, float, float, float, bool, float) {
        Note("SpawnEffectId");
        return 5;
    };
    gui.StopEffect = [this](int) { Note("StopEffect"); };
    gui.HideTooltip = [this] { Note("HideTooltip"); };
    LocationSeams().dialogue.HasDialogue = [this](const std::string&, const std::string&) {
        Note("HasDialogue");
        return false;
    };

    cGameLocation* built = nullptr;
    const cFunctorRef completion =
        MakeHandler([&](cSceneObject* object) { built = dynamic_cast<cGameLocation*>(object); });
    StartSceneLoader<cLocationLoader>(cNameId("loft"), mScene->GetRoot(), completion, false);
    for (int i = 0; i < 1000 && (!built || cSceneLoaderBase::IsLoading()); ++i) {
        mGame->Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(built, nullptr);
    mGame->Update(0.016f); // the queued effects

    for (const char* hook : {"SetButtonState", "ShowTooltip", "UpdateMap", "SetMapIcon", "QueueFade",
                             "SetMinigameMode", "StopEffect", "HasDialogue"})
        EXPECT_EQ(mReached.count(hook), 1u) << hook;
    EXPECT_EQ(mReached.count("SpawnEffectId"), 0u); // no effect starts on a loader
    EXPECT_TRUE(mOffMain.empty()) << *mOffMain.begin();
    EXPECT_EQ(mStore->tasks, std::vector<std::string>{"sweep"});
    EXPECT_EQ(mStore->locations["loft"].musicName, "theme");
    EXPECT_TRUE(mGame->IsMouseLocked());
    EXPECT_EQ(built->GetAmbients().GetSounds().size(), 1u);
}

} // namespace
