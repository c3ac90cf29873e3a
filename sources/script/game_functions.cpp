// `winmsg` and the `game_` functions: the story's flow, events and
// variables, the inventory, the interface, media and achievements.

#include "sources/script/script_bindings.h"

#include "basic/source/name_path.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/win32/system_helpers.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_loader_base.h"
#include "platform/shell/message_box.h"
#include "script/source/script_args.h"
#include "script/source/script_server.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/inventory_slot.h"
#include "sources/dialogue/dialogue_manager.h"
#include "sources/ispy/ispy_manager.h"
#include "sources/windows/found_items_window.h"
#include "sources/location/game_location.h"
#include "sources/minigames/mini_game.h"
#include "sources/script/script_numbers.h"
#include "video/source/movie_resource.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// World z that ShowNothingToDo gives the hint marker in place of the hint button's own z. The
// marker's x and y still come from the button.
constexpr float kHintMarkerDepth = -1500.0f;
// World y at which a flying item ends. UpdateInventory writes it over the slot's own y and keeps
// the slot's x and z.
constexpr float kStripY = 34.5f;

// An effect's place lies within the world's reach, its scale up to a
// hundredfold.
float ArgPlace(const cScriptArgs& args, int index)
{
    return static_cast<float>(ArgNumber(args, index, -1.0e6, 1.0e6));
}

float ArgScale(const cScriptArgs& args, int index)
{
    return static_cast<float>(ArgNumber(args, index, 0.0, 100.0));
}

// Appends the text unless an equal one is already there, so the order of first arrival is kept.
// The result is true when the list grew, and callers use it to raise a change flag: with "a" and
// "b" in the list, adding "b" answers false and leaves the list as it was.
template <class List>
bool AppendUnique(List& list, const std::string& text)
{
    if (std::find(list.begin(), list.end(), text) != list.end())
        return false;
    list.push_back(text);
    return true;
}

void WinMsg(cGame& game, cScriptArgs& args)
{
    // Copied out of the arguments because the lambda may run on another thread after this call has
    // returned. The other functions here hand copies to RunOnMainThread for the same reason.
    const std::string text = args.GetString(1);
    game.RunOnMainThread([text] { platform::ShowMessageBox(platform::MessageBoxIcon::kInformation, "", text); });
}

// ---- flow and locations

void LocationRun(cGame& game, cScriptArgs& args)
{
    const std::string name = args.GetString(1);
    // A misspelt name would close the location in play for an empty screen:
    // refused. Where nothing is in play yet (a new game's first location),
    // the main menu opens again rather than an empty screen.
    if (!cGameLocation::Exists(name)) {
        game.RunOnMainThread([name, place = cScriptServer::CallerPlace()] {
            cGame* g = cGame::GetGame();
            const cGameProgress* store = cGameProgress::Current;
            // True when refusing the name would leave the player with an empty screen. The stored
            // name matters too: an accepted game_location_run writes it before the old location is
            // closed, so with no current location a non-empty name still means that one was asked
            // for, and the main menu must not cut in.
            const bool nowhere = g && g->IsPlaying() && !g->GetCurrentLocation() && !cSceneLoaderBase::IsLoading() &&
                                 !cMiniGame::Current && (!store || store->currentLocation.empty());
            CF_LOG_ERROR("%s: %s\n", NoLocationText("game_location_run: no location", name, place).c_str(),
                         nowhere ? "nothing is in play, the main menu opens" : "the player stays where they are");
            // GoToMainMenu needs no null test here, as `nowhere` can be true only when `g` is set.
            if (nowhere)
                g->GoToMainMenu();
        });
        return;
    }
    // Written at once on the calling thread, ahead of the closing below, so whoever reads the
    // store from here on finds the new name. This function opens nothing itself: it records the
    // wanted location and closes the old one.
    if (cGameProgress* store = cGameProgress::Current)
        store->currentLocation = name;
    game.RunOnMainThread([name] {
        cGame* g = cGame::GetGame();
        cGameLocation* current = g ? g->GetCurrentLocation() : nullptr;
        // With no location there is nothing to close. Asking for the location already in play
        // leaves it open instead of closing it under the player.
        if (!current || current->GetLocationName() == name)
            return;
        // The flag goes first so that it already holds when closing hides the location. The game's
        // pointer is cleared last, because the location is deleted once hidden and the game must
        // not keep pointing at it.
        current->SetDeleteWhenHidden(true);
        current->Close();
        g->SetCurrentLocation(nullptr);
    });
}

// Answers one of two types: the integer id when FindLocation knows the name, otherwise the name
// itself as a string. A script that passes the result on may therefore be holding either.
void GetLocation(cGame& game, cScriptArgs& args)
{
    const std::string name = args.GetString(1);
    if (cGameLocation* location = game.FindLocation(name))
        args.PushInt(location->GetId());
    else
        args.PushString(name);
}

void MainMenu(cGame& game, cScriptArgs&)
{
    // The game is fetched again inside the lambda rather than captured from the parameter, as it
    // may be gone by the time the main thread gets here. The null test covers that case.
    game.RunOnMainThread([] {
        if (cGame* g = cGame::GetGame())
            g->GoToMainMenu();
    });
}

// The tooltip's "nothing to do" and the hint marker on the hint button.
void ShowNothingToDo(cGame& game)
{
    cWindow* gui = game.GetInterface();
    if (!gui)
        return;
    const std::u16string& text =
        cTextManager::GetInstance()->GetText(cTextKey(cNameId("default"), cNameId("default"), cNameId("nothingtodo")));
    // The tooltip and the marker below do not depend on each other: a missing text skips just the
    // tooltip. The inner `gui` hides the outer window of the same name for this statement, and the
    // lookup of the button uses the outer one again.
    if (!text.empty())
        if (cGameInterface* gui = cGameInterface::Get())
            gui->ShowTooltip(WideToUtf8(text));
    // The button comes from the interface window and the marker from its search manager. If either
    // is missing, `marker` ends up null and the marker step is skipped.
    cSceneObject* button = gui->GetChildList().FindByMarker(cNameId("hint"));
    cGameInterface* owner = cGameInterface::Get();
    cIspyManager* search = owner ? owner->GetIspySearch() : nullptr;
    cSceneObject* marker = button && search ? search->GetHintEffect() : nullptr;
    if (marker) {
        // A copy of the button's matrix, so changing its depth does not move the button. Row 3
        // holds the translation, and [3][2] is its z.
        cMatrix world = button->GetTransform().GetWorldMatrix();
        world.m[3][2] = kHintMarkerDepth;
        marker->SetVisible(true);
        marker->PlayAnimation(cNameId("ispy_hint"));
        marker->GetTransform().SetWorldMatrix(world);
    }
}

void CheckLoc(cGame& game, cScriptArgs& args)
{
    cGameProgress* store = cGameProgress::Current;
    cGameLocation* current = game.GetCurrentLocation();
    // A loader thread's location opens a zoom its script asked for when it
    // runs; the main thread would have it open already.
    const bool zoomed =
        current && (current->GetZoom() || (!game.IsMainThread() && !current->GetRecord().openZoom.empty()));
    // Answers 0 when the interface, the location or the store is missing, when a close-up is open
    // or due to open, or when the store has a hint for this location. What is left is a location
    // with nothing to point at: the script gets 1 and the player is told so.
    if (!game.GetInterface() || !current || zoomed || !store || store->FindHint(current->GetLocationName())) {
        args.PushInt(0);
        return;
    }
    args.PushInt(1);
    game.RunOnMainThread([] {
        if (cGame* g = cGame::GetGame())
            ShowNothingToDo(*g);
    });
}

void Enable(cGame& game, cScriptArgs& args)
{
    if (cGameLocation* current = game.GetCurrentLocation())
        current->SetEnabled(args.GetBool(1));
}

void MouseLock(cGame& game, cScriptArgs& args)
{
    // The count is tested first, so a call without arguments locks the mouse and the missing
    // argument is not read. An explicit false unlocks it.
    game.SetMouseLocked(args.GetCount() < 1 || args.GetBool(1));
}

void FlyEnable(cGame& game, cScriptArgs& args)
{
    game.SetFlyEnabled(args.GetBool(1));
}

void ScriptMg(cGame& game, cScriptArgs& args)
{
    const bool on = args.GetBool(1);
    // The game's own flag changes at once on the calling thread, while the interface follows on
    // the main thread. Between the two the game can already be in scripted minigame mode with the
    // panel still in its former state.
    game.SetScriptedMinigame(on);
    game.RunOnMainThread([on] {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->SetMinigameMode(on);
    });
}

// ---- events and variables

void SetEvent(cGame&, cScriptArgs& args)
{
    // Called ahead of the store test, so the handler is checked even when there is no store to
    // keep it in.
    CheckHandler(args, args.GetString(2));
    if (cGameProgress* store = cGameProgress::Current)
        store->eventHandlers[args.GetString(1)] = args.GetString(2);
}

void SetVar(cGame&, cScriptArgs& args)
{
    if (cGameProgress* store = cGameProgress::Current)
        store->variables[args.GetString(1)][args.GetString(2)] = args.GetString(3);
}

void GetVar(cGame&, cScriptArgs& args)
{
    cGameProgress* store = cGameProgress::Current;
    // The script gets a string in either case, an empty one without a store. Values are kept as
    // text, so a flag comes back as the word "false" and not as a boolean.
    args.PushString(store ? store->variables[args.GetString(1)][args.GetString(2)] : std::string());
}

// ---- inventory and items

void AddItems(cGame&, cScriptArgs& args)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    bool added = false;
    // AppendUnique must stay on the left of `||`. With `added` first, the short circuit would skip
    // the call after the first success: of two new items "key" and "rope", only "key" would be
    // stored.
    for (const std::string& item : ArgTexts(args, 1))
        added = AppendUnique(store->itemTargets, item) || added;
    if (added)
        store->searchChanged = true;
}

void ItemsFound(cGame& game, cScriptArgs& args)
{
    // An empty handler leaves the one stored earlier for on_items_acquired in place; it does not
    // clear it.
    const std::string handler = args.GetString(1);
    CheckHandler(args, handler);
    if (!handler.empty())
        if (cGameProgress* store = cGameProgress::Current)
            store->eventHandlers["on_items_acquired"] = handler;
    const std::vector<std::string> items = ArgTexts(args, 2);
    game.RunOnMainThread([items] {
        cGame* g = cGame::GetGame();
        if (!g)
            return;
        // Held by a raw pointer until one of the two branches below settles its fate: it is either
        // queued to become a child of the current location or deleted here.
        auto* window = new cFoundItemsWindow(cNameId("item_found"), nullptr);
        for (const std::string& item : items) {
            // Splits at the first '#': "coin#3" becomes "coin" and "3", while "a#b#c" becomes "a"
            // and "b#c". An item without the mark gets an empty second part.
            const size_t mark = item.find('#');
            if (mark == std::string::npos)
                window->AddItem(item, std::string());
            else
                window->AddItem(item.substr(0, mark), item.substr(mark + 1));
        }
        window->Show();
        if (cGameInterface* gui = cGameInterface::Get())
            gui->SetFoundItemsWindow(window);
        // The window needs a location to hang on and a running program. Otherwise it is not shown
        // to the player, and the items go straight to the strip by way of its destructor.
        if (g->GetCurrentLocation() && cWin32Data::GetInstance()->IsRunning()) {
            cGameScene::GetInstance()->QueueSetParent(window, g->GetCurrentLocation(), cFunctorRef());
        } else {
            // The interface was given this pointer a few lines above, so it is cleared before the
            // delete. In the other order the interface would hold a dangling pointer while the
            // destructor runs.
            if (cGameInterface* gui = cGameInterface::Get())
                gui->SetFoundItemsWindow(nullptr);
            // Its destructor puts what it holds into the strip.
            delete window;
        }
    });
}

void InInventory(cGame& game, cScriptArgs& args)
{
    const std::string item = args.GetString(1);
    // Beyond what a slot holds no count is ever held; below 0 every one is.
    const int count = ArgInteger(args, 2, 0, kMaxItemCount + 1);
    bool held;
    // The strip is asked directly on the main thread alone. A script on a loader thread goes by
    // the count the game answers with.
    if (game.IsMainThread()) {
        cGameInterface* gui = cGameInterface::Get();
        // An item still flying to the strip is not in its slot yet, so it counts as one piece.
        // Asked for 3 with 2 in the slot, the first test fails, the second finds 2 and the flight,
        // and the answer is true.
        held = gui && (gui->GetInventory().HasItem(item, count) ||
                       (gui->GetInventory().HasItem(item, count - 1) && gui->IsItemFlying(item)));
    } else {
        held = game.GetInventoryCount(item) >= count;
    }
    args.PushBool(held);
}

// The panel adds the count, or the store keeps it without an interface.
void AddToInventory(cGame& game, const std::string& item, int count)
{
    if (game.GetInterface()) {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->GetInventory().AddItem(item, count);
    } else if (cGameProgress* store = cGameProgress::Current) {
        store->itemCounts[item] = count;
    }
}

void UpdateInventory(cGame& game, cScriptArgs& args)
{
    const std::string item = args.GetString(1);
    const int count = ArgInteger(args, 2, -kMaxItemCount, kMaxItemCount);
    game.RunOnMainThread([item, count] {
        cGame* g = cGame::GetGame();
        if (!g)
            return;
        // Taking items away, or a count of zero, needs no flight: the cursor picture is cleared
        // and the count goes straight to the inventory.
        if (count <= 0) {
            if (cGameInterface* gui = cGameInterface::Get())
                gui->ClearCursorPicture();
            AddToInventory(*g, item, count);
            return;
        }
        // The clicked object is where the flight starts. A script that runs without a click, or
        // without the interface, has no starting point, and the items arrive at once.
        cSceneObject* clicked = g->GetClickedObject();
        if (!clicked || !g->GetInterface()) {
            AddToInventory(*g, item, count);
            return;
        }
        cGameInterface* gui = cGameInterface::Get();
        cSceneObject* slot = gui ? gui->GetInventory().ReserveSlot(item) : nullptr;
        // No free slot: nothing to fly to, the pieces arrive at once.
        if (!slot || !g->IsFlyEnabled()) {
            AddToInventory(*g, item, count);
            return;
        }
        // A copy again, so the slot itself stays where it is.
        cMatrix target = slot->GetTransform().GetWorldMatrix();
        target.m[3][1] = kStripY;
        // `gui` is not null here, since `slot` could only come from it. The inventory is not
        // changed at this point: the count travels with the flying item.
        gui->AddFlyingItem(item, count, clicked->GetTransform().GetWorldMatrix(), target);
    });
}

// ---- interface

void UpdatePanel(cGame& game, cScriptArgs& args)
{
    const std::string element = args.GetString(1);
    const bool on = args.GetBool(2);
    // The position in this list is the index into the store's buttonStates, so "goals" is kept at
    // index 2. Reordering the names would attach stored states to other buttons, and a new name
    // needs the loop bound and the array to grow with it.
    static const char* const kStored[] = {"hint", "map_button", "goals", "diary"};
    if (cGameProgress* store = cGameProgress::Current)
        for (size_t i = 0; i < 4; ++i)
            if (element == kStored[i])
                store->buttonStates[i] = on ? 1 : 0;
    // Runs for every element name, including those the list above does not keep. Such a button
    // changes on the screen but leaves no trace in buttonStates.
    game.RunOnMainThread([element, on] {
        cGame* g = cGame::GetGame();
        if (g && g->GetInterface())
            if (cGameInterface* gui = cGameInterface::Get())
                gui->SetButtonState(element, on);
    });
}

// The lambda keeps the bare pointer, not a copy of the text, so `clip` must outlive the call.
// String literals do, and the callers here pass nothing else.
void PlayOnInterface(cGame& game, const char* clip)
{
    game.RunOnMainThread([clip] {
        cGame* g = cGame::GetGame();
        if (cWindow* gui = g ? g->GetInterface() : nullptr)
            gui->PlayAnimation(cNameId(clip));
    });
}

void AddTask(cGame& game, cScriptArgs& args)
{
    // The sound and the animation play on each call, even when the task turns out to be listed
    // already.
    PlayScriptSound(game, "pen2");
    PlayOnInterface(game, "goals_update");
    const std::string task = args.GetString(1);
    // A key the text table lacks shows an empty line among the goals: said
    // where the script line is known. Without any task texts (no text pack)
    // there is nothing to compare with.
    game.RunOnMainThread([task, place = cScriptServer::CallerPlace()] {
        const cTextManager& texts = *cTextManager::GetInstance();
        const cNameId tasks("tasks");
        if (texts.HasGroup(tasks, tasks) && !texts.HasText(cTextKey(tasks, tasks, cNameId(task))))
            CF_LOG_ERROR("game_add_task: no text tasks/tasks/%s in the text tables%s: the task's line in the goals "
                         "stays empty\n",
                         task.c_str(), PlaceText(place).c_str());
    });
    // A repeated task leaves both the list and the flag alone, so the goals are not marked as
    // changed for nothing.
    if (cGameProgress* store = cGameProgress::Current)
        if (AppendUnique(store->tasks, task))
            store->tasksChanged = true;
}

void RemoveTask(cGame&, cScriptArgs& args)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    // Removes the first match and stops, which is enough because AddTask lets in one copy of a
    // task. An unknown task leaves the flag untouched.
    auto it = std::find(store->tasks.begin(), store->tasks.end(), args.GetString(1));
    if (it != store->tasks.end()) {
        store->tasks.erase(it);
        store->tasksChanged = true;
    }
}

void AddDiaryPage(cGame& game, cScriptArgs& args)
{
    // One variable holds the page, so a later call replaces the earlier page instead of adding to
    // it.
    if (cGameProgress* store = cGameProgress::Current)
        store->variables["window_diary"]["day"] = args.GetString(1);
    PlayScriptSound(game, "pen2");
    PlayOnInterface(game, "diary_update");
}

void AddTooltip(cGame& game, cScriptArgs& args)
{
    cGameLocation* current = game.GetCurrentLocation();
    if (!current)
        return;
    // The text is looked up now, under the name of the location current at the call. The lambda
    // carries the finished text, so a change of location before it runs does not alter what is
    // shown.
    const std::u16string text = cTextManager::GetInstance()->GetText(
        cTextKey(cNameId(current->GetLocationName()), cNameId("tooltip"), cNameId(args.GetString(1))));
    if (text.empty())
        return;
    game.RunOnMainThread([text] {
        cGame* g = cGame::GetGame();
        if (g && g->GetInterface())
            if (cGameInterface* gui = cGameInterface::Get())
                gui->ShowTooltip(WideToUtf8(text));
    });
}

void Map(cGame& game, cScriptArgs& args)
{
    // All five entries are reset before the update is handed to the main thread, so UpdateMap
    // starts from a cleared set. The value is the text "false", as script variables are strings.
    if (cGameProgress* store = cGameProgress::Current)
        for (const char* name : {"map1", "map2", "map3", "map4", "map5"})
            store->variables["global"][name] = "false";
    const std::string day = args.GetString(1);
    game.RunOnMainThread([day] {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->UpdateMap(day);
    });
}

void AddLoc(cGame& game, cScriptArgs& args)
{
    args.CheckNumber(1);
    const int icon = args.GetInt(1);
    const bool on = args.GetBool(2);
    game.RunOnMainThread([icon, on] {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->SetMapIcon(icon, on);
    });
}

void MinigamePanel(cGame& game, cScriptArgs& args)
{
    cGameLocation* location = ArgLocation(game, args);
    if (!location)
        return;
    // The lambda gets the location's name and not its pointer, as the location may be deleted
    // before the main thread runs it.
    const std::string name = location->GetLocationName();
    const std::string group = args.GetString(2);
    const std::string key = args.GetString(3);
    game.RunOnMainThread([name, group, key] {
        if (cGame* g = cGame::GetGame())
            g->ShowPanelText(name, group, key);
    });
}

// Stands behind the names in the table that have no effect, so that scripts can go on calling
// them.
void Nothing(cGame&, cScriptArgs&) {}

// ---- objects of a location by name

void ObjFlags(cScriptArgs& args, bool visible)
{
    // `visible` selects which of the two flags is meant and under which function name it is
    // reported. The value to set is the second script argument, and the texts from the third on
    // are passed along.
    SetSavedObjectFlags(visible ? "game_obj_visible" : "game_obj_enable", args.GetString(1), visible, args.GetBool(2),
                        ArgTexts(args, 3));
}

void ObjEnable(cGame&, cScriptArgs& args)
{
    ObjFlags(args, false);
}

void ObjVisible(cGame&, cScriptArgs& args)
{
    ObjFlags(args, true);
}

// ---- media and effects

void Sound(cGame& game, cScriptArgs& args)
{
    PlayScriptSound(game, args.GetString(1));
}

void Movie(cGame& game, cScriptArgs& args)
{
    const std::string movie = args.GetString(1);
    // The player shows nothing and ends at once: said here, where the
    // script line is known.
    if (cResourceManager::Acquire() && !cMovieResource::GetRegistry().Find(cNameId(movie))) {
        CF_LOG_ERROR("game_movie: no movie '%s'%s: nothing is shown, its handler runs at once\n", movie.c_str(),
                     PlaceText(cScriptServer::CallerPlace()).c_str());
    }
    // The movie is noted as pending before it is known whether it can start now. Without a second
    // argument the handler stored earlier for on_movie_played stays.
    cGameProgress* store = cGameProgress::Current;
    if (store) {
        store->pendingMovie = movie;
        // Stored on both paths: a movie that waits for its location still
        // lets the script go on when it ends.
        if (args.GetCount() >= 2) {
            store->eventHandlers["on_movie_played"] = args.GetString(2);
            CheckHandler(args, args.GetString(2));
        }
    }
    // Starts the movie at once only on the main thread and with a visible location. In the other
    // cases the function ends here and pendingMovie keeps the request.
    cGameLocation* current = game.GetCurrentLocation();
    if (!current || !current->IsVisible() || !game.IsMainThread())
        return;
    game.PlayMovie(movie);
}

void ComicsRun(cGame&, cScriptArgs& args)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    store->eventHandlers["on_end_comics"] = args.GetString(1);
    CheckHandler(args, args.GetString(1));
    for (const std::string& page : ArgTexts(args, 2)) {
        // Shown all the same, as an empty page a click turns: said here,
        // where the script line is known.
        if (cResourceManager::Acquire() && !cResourceScene::GetRegistry().Find(cNameId(page)))
            CF_LOG_ERROR("game_comics_run: no page '%s' (no scene description)%s: an empty page shows in its place\n",
                         page.c_str(), PlaceText(cScriptServer::CallerPlace()).c_str());
        // Added behind pages still waiting from earlier calls. Unlike tasks and dialogues, pages
        // are not checked for repeats, so the same page can be shown twice.
        store->comicsPages.push_back(page);
    }
}

void AddDialog(cGame& game, cScriptArgs& args)
{
    const std::string dialogue = args.GetString(1);
    const std::string handler = args.GetString(2);
    CheckHandler(args, handler);
    const std::vector<std::string> objects = ArgTexts(args, 3);
    // The dialogue manager lives on the main thread.
    game.RunOnMainThread([dialogue, handler, objects, place = cScriptServer::CallerPlace()] {
        cGame* g = cGame::GetGame();
        cGameLocation* current = g ? g->GetCurrentLocation() : nullptr;
        cGameProgress* store = cGameProgress::Current;
        if (!current || !store)
            return;
        const std::string location = current->GetLocationName();
        cDialogueManager* dialogues = cDialogueManager::GetCurrent();
        if (dialogues)
            dialogues->SetDialogueLocation(location);
        // Stored before the branches below, because the failure branch raises on_dialog_end
        // straight away and the handler has to be in place by then.
        if (!handler.empty())
            store->eventHandlers["on_dialog_end"] = handler;
        if (dialogues && dialogues->HasDialogue(location, dialogue)) {
            AppendUnique(store->dialogueQueue, dialogue);
            if (cGameInterface* gui = cGameInterface::Get())
                gui->HideTooltip();
            for (const std::string& name : objects)
                current->HideForDialogue(name);
        } else {
            if (dialogues)
                CF_LOG_ERROR(
                    "game_add_dialog: no dialogue '%s' of the location '%s' in dialog.xml%s: it ends at once\n",
                    dialogue.c_str(), location.c_str(), PlaceText(place).c_str());
            // A script that waits for the end of the dialogue goes on although nothing was shown.
            // With no handler given, the event is not raised, so a handler left from an earlier
            // call does not run here.
            if (!handler.empty())
                g->RaiseEvent("on_dialog_end");
        }
    });
}

// Without the in-game interface (a developer start's location while it
// loads) there is nothing to show an effect on.
void LogNoInterface(const char* function, const std::string& effect, const std::string& place)
{
    CF_LOG_INFO("%s: no in-game interface yet: the effect '%s' is not started%s\n", function, effect.c_str(),
                PlaceText(place).c_str());
}

// Starts an effect through the interface and answers its id, -1 without
// one. A loader thread's script gets the id the effect will have; the
// effect starts on the main thread, at the place `where` gives then.
template <class Where>
int32_t StartEffect(cGame& game, const char* function, const std::string& effect, Where where, bool loop, float scale)
{
    if (game.IsMainThread()) {
        // The place is worked out before the interface is tested, so a missing interface is logged
        // even when there is no place either. Either lack answers -1.
        const std::optional<cVector3> at = where(game);
        cGameInterface* gui = cGameInterface::Get();
        if (!gui)
            LogNoInterface(function, effect, cScriptServer::CallerPlace());
        if (!at || !gui)
            return -1;
        return gui->SpawnEffect(effect, *at, loop, scale);
    }
    cGameInterface* gui = cGameInterface::Get();
    if (!gui) {
        LogNoInterface(function, effect, cScriptServer::CallerPlace());
        return -1;
    }
    // The id is reserved here so the script has something to pass to game_stop_particle before the
    // effect exists. If the place cannot be found later, no effect starts under this id.
    const int32_t id = gui->ReserveEffectId();
    game.RunOnMainThread([id, effect, where, loop, scale, place = cScriptServer::CallerPlace()] {
        // Game and interface are fetched afresh, since both may have changed or gone since the id
        // was reserved.
        cGame* g = cGame::GetGame();
        cGameInterface* now = cGameInterface::Get();
        if (!g || !now)
            return;
        // A template the content lacks is told with the line that asked.
        const cScriptPlaceScope scope(place);
        if (const std::optional<cVector3> at = where(*g))
            now->SpawnEffectAs(id, effect, *at, loop, scale);
    });
    return id;
}

void PlayParticle(cGame& game, cScriptArgs& args)
{
    // The place is fixed by arguments 2 to 4, so the lambda ignores the game and wraps the same
    // point in an optional, the form StartEffect expects.
    const cVector3 at{ArgPlace(args, 2), ArgPlace(args, 3), ArgPlace(args, 4)};
    args.PushInt(StartEffect(
        game, "game_play_particle", args.GetString(1), [at](cGame&) { return std::optional<cVector3>(at); },
        args.GetBool(5), ArgScale(args, 6)));
}

// The current location's direct child of that name, else its open zoom's.
cSceneObject* FindEffectObject(cGame& game, const std::string& name)
{
    cGameLocation* current = game.GetCurrentLocation();
    cSceneObject* object = current ? current->FindObject(name) : nullptr;
    if (!object && current && current->GetZoom())
        object = current->GetZoom()->FindObject(name);
    return object;
}

void PlayParticleItem(cGame& game, cScriptArgs& args)
{
    const std::string name = args.GetString(2);
    // Tested at the call, while the script line is known. This failure answers 0, whereas those
    // inside StartEffect answer -1.
    if (!FindEffectObject(game, name)) {
        CF_LOG_ERROR("game_play_particle_item: no object '%s' in the current location or its close-up%s\n",
                     name.c_str(), PlaceText(cScriptServer::CallerPlace()).c_str());
        args.PushInt(0);
        return;
    }
    // Placed in front of the object where it is when the effect starts.
    auto where = [name](cGame& g) -> std::optional<cVector3> {
        // Searched again by name instead of keeping the pointer from the test above, since on a
        // loader thread the object may have moved or gone in the meantime.
        cSceneObject* object = FindEffectObject(g, name);
        if (!object)
            return std::nullopt;
        cVector3 at = object->GetTransform().GetWorldMatrix().GetTranslation();
        // Smaller z is nearer the viewer: an object at z 50 gets its effect at 40.
        at.z -= 10.0f;
        return at;
    };
    args.PushInt(
        StartEffect(game, "game_play_particle_item", args.GetString(1), where, args.GetBool(3), ArgScale(args, 4)));
}

void StopParticle(cGame& game, cScriptArgs& args)
{
    args.CheckNumber(1);
    const int id = args.GetInt(1);
    game.RunOnMainThread([id] {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->StopEffect(id);
    });
}

void OpenURL(cGame& game, cScriptArgs& args)
{
    const std::string file = args.GetString(1);
    if (file.empty())
        return;
    // The script names a file, and the address is the content of that file. A missing or empty
    // file ends the call without a message.
    cMemoryStream content;
    if (!ReadFileToStream(file.c_str(), nullptr, content) || content.GetSize() == 0)
        return;
    const char* data = content.GetData();
    // The content need not end in a zero byte: strnlen stops at the first one or at the size,
    // whichever comes first. Of 20 bytes with a zero at index 12, the first 12 are taken.
    const std::string address(data, strnlen(data, content.GetSize()));
    if (address.empty())
        return;
    // One argument to the opener, never a shell line.
    game.RunOnMainThread([address] { OpenUrl(address); });
}

void AddAchiev(cGame& game, cScriptArgs& args)
{
    game.AddAchievement(ArgInteger(args, 1));
}

} // namespace

// Ties each script name to its function, so a new function can be called from scripts once it has
// a row here. The table is built on the first call and lives until the program ends, which keeps
// the returned reference valid.
const std::vector<cScriptFunction>& GameScriptFunctions()
{
    static const std::vector<cScriptFunction> rows = {
        {"winmsg", &WinMsg},
        {"game_location_run", &LocationRun},
        {"game_get_location", &GetLocation},
        {"game_main_menu", &MainMenu},
        {"game_check_loc", &CheckLoc},
        {"game_enable", &Enable},
        {"game_mouse_lock", &MouseLock},
        {"game_fly_enable", &FlyEnable},
        {"game_script_mg", &ScriptMg},
        {"game_set_event", &SetEvent},
        {"game_set_var", &SetVar},
        {"game_get_var", &GetVar},
        {"game_add_items", &AddItems},
        {"game_items_found", &ItemsFound},
        {"game_in_inventory", &InInventory},
        {"game_update_inventory", &UpdateInventory},
        {"game_update_panel", &UpdatePanel},
        {"game_add_task", &AddTask},
        {"game_remove_task", &RemoveTask},
        {"game_add_diary_page", &AddDiaryPage},
        {"game_add_tooltip", &AddTooltip},
        {"game_map", &Map},
        {"game_add_loc", &AddLoc},
        {"game_minigame_panel", &MinigamePanel},
        {"game_hint", &HintFunction},
        {"game_door_hint", &DoorHintFunction},
        {"game_reset_panel", &Nothing},
        {"game_animate_cur", &Nothing},
        {"game_obj_enable", &ObjEnable},
        {"game_obj_visible", &ObjVisible},
        {"game_sound", &Sound},
        {"game_movie", &Movie},
        {"game_comics_run", &ComicsRun},
        {"game_add_dialog", &AddDialog},
        {"game_play_particle", &PlayParticle},
        {"game_play_particle_item", &PlayParticleItem},
        {"game_stop_particle", &StopParticle},
        {"game_open_URL", &OpenURL},
        {"game_add_achiev", &AddAchiev},
    };
    return rows;
}
