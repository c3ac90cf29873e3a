/*
 * Fills the hook tables. Apart from Create, the hooks look up the current player at each call, so
 * they can be installed before one exists and do nothing, or answer false, while there is none.
 */
#include "sources/dialogue/dialogue_seams.h"

#include "sources/dialogue/dialogue_manager.h"
#include "sources/interface/interface_links.h"
#include "sources/location/location_seams.h"

#include <memory>

namespace {

cDialogueManager* Player()
{
    return cDialogueManager::GetCurrent();
}

bool IsOnScreen()
{
    const cDialogueManager* player = Player();
    return player && player->HasSpeakerWindows();
}

} // namespace

void InstallDialogueSeams()
{
    cDialogueSeam& dialogue = LocationSeams().dialogue;
    // The constructor makes the new object the current player, which the other hooks then find.
    dialogue.Create = [] { return std::make_unique<cDialogueManager>(); };
    dialogue.SetDialogueLocation = [](const std::string& location) {
        if (cDialogueManager* player = Player())
            player->SetDialogueLocation(location);
    };
    // The hook takes the dialogue's name first, the player's method the location first.
    dialogue.HasDialogue = [](const std::string& name, const std::string& location) {
        cDialogueManager* player = Player();
        return player && player->HasDialogue(location, name);
    };
    dialogue.IsHoldingInput = IsOnScreen;

    cInterfaceLinks& links = InterfaceLinks();
    links.IsDialogueRunning = IsOnScreen;
    links.DialogueInput = [] {
        if (cDialogueManager* player = Player())
            player->OnClick();
    };
    links.DialogueUpdate = [](float dt) {
        if (cDialogueManager* player = Player())
            player->Update(dt);
    };
}
