#pragma once
// A minigame of the sample content opened from a room under the sample
// interface (its bar and its Back button in minigame mode), as the story
// opens it, and the parts of the screen the player cannot play under:
// the interface's bar and Back button and the minigame's own skip button,
// meter and help button.

#include "tests/game/mg_fixture.h"

#include "sound/source/dsound/snd.h"
#include "sources/minigames/mini_game_start.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mg_test {

struct cNamedBox {
    std::string name;
    cBoundingBox box;
};

class MiniGameSampleTest : public MiniGamePictureTest {
protected:
    void SetUp() override
    {
        MiniGamePictureTest::SetUp();
        mTypes = std::make_unique<cGameTypesInstalled>();
        // The sample interface in place of the fixture's small one.
        Write("gui.resource", ReadWholeFile(std::string(CF_CONTENT_DIR) + "/game_pack/scenes/gui.resource"));
        Scene("sample_room", "");
        LinkSampleLists();
        Open();
    }
    // The sample's resource lists join the test's folder.
    virtual void LinkSampleLists()
    {
        for (const char* list : {"game_pack", "audio_pack"})
            std::filesystem::create_directory_symlink(std::string(CF_CONTENT_DIR) + "/" + list, mFolder.File(list));
    }
    void TearDown() override
    {
        cSnd::GetInstance()->GetEffects().RemoveAll();
        cSnd::GetInstance()->GetMusic().RemoveAll();
        MiniGamePictureTest::TearDown();
        mTypes.reset();
    }

    // The sample minigame opened from a room of its own under the
    // interface, through its fade in.
    cMiniGame* StartSample(const std::string& type)
    {
        Gui();
        auto* room = new cRecordingLocation(cNameId("sample_room"), nullptr);
        room->SetParent(mScene->GetRoot());
        mStore->currentLocation = "sample_room";
        room->Run();
        StartLocationMinigame(room->GetId(), type, std::string("sample_room.on_won"));
        cMiniGame* minigame = cMiniGame::Current;
        if (minigame)
            Play(minigame, cMiniGame::kFadeSeconds + 0.05f);
        return minigame;
    }

    static cBoundingBox WorldBox(cSceneObject* object)
    {
        cCollision& collision = object->GetCollision();
        collision.UpdateWorldBox();
        return collision.GetWorldBox();
    }
    // The bar and Back of the interface, the skip frame's parts and the
    // help button of the minigame: each shown, each with its box.
    std::vector<cNamedBox> Covered(cMiniGame* minigame)
    {
        std::vector<cNamedBox> boxes;
        cSceneObject* bar = Gui()->FindChild("bar");
        cSceneObject* back = Gui()->FindByMarker("exit");
        EXPECT_TRUE(bar && bar->IsVisible());
        EXPECT_TRUE(back && back->IsVisible()) << "not in minigame mode";
        for (cSceneObject* part : {bar, back})
            if (part)
                boxes.push_back({"interface " + part->GetName().GetString(), WorldBox(part)});
        for (cSceneObject* child : minigame->GetChildList().GetChildren()) {
            const std::string& name = child->GetName().GetString();
            if (name.rfind("skip", 0) == 0 || name.rfind("meter", 0) == 0 || name == "b_info")
                boxes.push_back({name, WorldBox(child)});
        }
        for (const cNamedBox& named : boxes)
            EXPECT_FALSE(named.box.IsEmpty()) << named.name << " has no box";
        return boxes;
    }
    // The first box of the list the point lies in (grown by the margin), or
    // an empty name.
    static std::string Under(const std::vector<cNamedBox>& boxes, float x, float y, float margin)
    {
        for (const cNamedBox& named : boxes)
            if (x >= named.box.min.x - margin && x <= named.box.max.x + margin && y >= named.box.min.y - margin &&
                y <= named.box.max.y + margin)
                return named.name;
        return std::string();
    }

    std::unique_ptr<cGameTypesInstalled> mTypes;
};

} // namespace mg_test
