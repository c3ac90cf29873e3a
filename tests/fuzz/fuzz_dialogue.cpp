// The dialogue file: read by a dialogue player of the running game, then
// every dialogue it holds (up to a few) queued and played, each line
// pressed on, the speakers' windows built from the sample content.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

#include "sources/dialogue/dialogue_manager.h"
#include "sources/game_progress.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::cGameWorld& world = fuzz::cGameWorld::Get();
    world.Open({{"dialog.xml", std::string(reinterpret_cast<const char*>(data), size)}});
    cGameProgress* store = cGameProgress::Current;
    {
        cDialogueManager player;
        int played = 0;
        for (const auto& [location, dialogues] : player.GetDialogues()) {
            for (const auto& entry : dialogues) {
                if (++played > 4)
                    break;
                player.SetDialogueLocation(location);
                if (!player.HasDialogue(location, entry.first) || !store)
                    continue;
                store->dialogueQueue.push_back(entry.first);
                for (int frame = 0; frame < 40; ++frame) {
                    player.Update(1.0f / 60.0f);
                    if (frame % 4 == 3)
                        player.OnClick();
                    world.Play(1, data, size, false);
                }
            }
        }
        world.Play(1, data, size);
        if (store)
            store->dialogueQueue.clear();
    }
    world.Close();
}
