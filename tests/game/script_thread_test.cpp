#include "script_fixture.h"

#include "basic/source/text_manager.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/interface/game_interface.h"
#include "sources/location/scene_loaders.h"
#include "tests/game/game_interface_fixture.h"

using namespace script_test;

namespace {

// A location whose start-up script reaches the interface, the sounds, the
// effects and its own objects while a loader builds it.
const char* const kThreadLoftScript = R"(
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

class ScriptThread : public ScriptTest {};

TEST_F(ScriptThread, EffectsOfAScriptRunByALoaderWaitForTheMainThread)
{
    Scene("gui", interface_test::GuiScene());
    Scene("loft", "<object name=\"crate\" " + location_test::At(100, 100, 10) + "/>\n");
    Write("loft.lua", kThreadLoftScript);
    Open();
    cTextManager::GetInstance()->AddText(cNameId("loft"), cNameId("tooltip"), cNameId("dusty"), u"Dusty");
    InstallInterface();
    cGameInterface* gui = cGameInterface::Get();
    ASSERT_NE(gui, nullptr);
    cSceneObject* hint = gui->FindByMarker("hint");
    hint->SetEnabled(false);
    mStore->hintCharge = 0.0f;

    // The loader runs the script to its end while the main thread does
    // nothing: what it asked of the interface and the dialogues waits. The
    // script's last call sets the mouse lock, a flag both threads share.
    cGameLocation* built = nullptr;
    const cFunctorRef completion =
        MakeHandler([&](cSceneObject* object) { built = dynamic_cast<cGameLocation*>(object); });
    StartSceneLoader<cLocationLoader>(cNameId("loft"), mScene->GetRoot(), completion, false);
    for (int i = 0; i < 4000 && !mGame->IsMouseLocked(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(mGame->IsMouseLocked()) << "the script ran to its end";
    EXPECT_FALSE(hint->IsEnabled());
    EXPECT_FALSE(gui->IsTooltipActive());
    EXPECT_EQ(gui->GetMap(), nullptr);
    EXPECT_FALSE(gui->HasPendingFade("crate", false));
    EXPECT_EQ(cDialogueManager::GetCurrent()->GetDialogues().count("loft"), 0u);

    for (int i = 0; i < 1000 && (!built || cSceneLoaderBase::IsLoading()); ++i) {
        mGame->Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(built, nullptr);
    mGame->Update(0.016f); // the queued effects

    // Then each one happened on the main thread.
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_TRUE(gui->IsTooltipActive());
    ASSERT_NE(gui->GetMap(), nullptr);
    EXPECT_EQ(gui->GetMap()->GetName(), cNameId("day1"));
    EXPECT_EQ(mStore->variables["global"]["map2"], "true");
    EXPECT_TRUE(gui->FindByMarker("exit")->IsVisible()) << "minigame mode";
    EXPECT_EQ(cDialogueManager::GetCurrent()->GetDialogues().count("loft"), 1u);
    EXPECT_EQ(mStore->tasks, std::vector<std::string>{"sweep"});
    EXPECT_EQ(mStore->locations["loft"].musicName, "theme");
    EXPECT_TRUE(mGame->IsMouseLocked());
    EXPECT_EQ(built->GetAmbients().GetSounds().size(), 1u);
}

} // namespace
