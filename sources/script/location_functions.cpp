// The `loc_` functions: one loaded location named by its id (or, for the
// hint functions and loc_enable, the progress store's records of a
// location by name).

#include "sources/script/script_bindings.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/scene_object.h"
#include "script/source/script_args.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/game_text.h"
#include "sources/interface/inventory_slot.h"
#include "sources/location/game_location.h"
#include "sources/interface/game_interface.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/script/script_numbers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Does nothing while no interface exists, so the closing functions can call it without a check of
// their own.
void SetMinigameMode(bool on)
{
    if (cGameInterface* gui = cGameInterface::Get())
        gui->SetMinigameMode(on);
}

// Runs the body with the location of argument 1; nothing for an id that
// names no loaded location.
#define WITH_LOCATION(location)                                                                                        \
    cGameLocation* location = ArgLocation(game, args);                                                                 \
    if (!location)                                                                                                     \
    return

// A main-thread effect on the location, found again by its id when it runs.
template <class F>
void OnLocation(cGame& game, cGameLocation* location, F effect)
{
    // The pointer is good for this call alone: the effect may run after the location has closed.
    // So the id is kept, and an effect whose id finds no location by then is dropped without a
    // log.
    const int32_t id = location->GetId();
    // The effect is copied into the queued body, so whatever it captures must be captured by
    // value; a reference to a local or to the arguments would be dead when it runs.
    game.RunOnMainThread([id, effect] {
        cGame* g = cGame::GetGame();
        if (cGameLocation* at = g ? g->FindLocation(id) : nullptr)
            effect(*at);
    });
}

// ---- objects

void Show(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const bool on = args.GetBool(2);
    // The flags change at once on the calling thread, unlike loc_fade, which queues its work for
    // the main thread.
    for (const std::string& name : ArgTexts(args, 3))
        location->SetObjectVisible(on, name);
}

// Argument 2 has the opposite sense to loc_show: true fades the objects out here, while true shows
// them there.
void Fade(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const bool hide = args.GetBool(2);
    // The names are copied out now because the queued body has no arguments to read from.
    const std::vector<std::string> names = ArgTexts(args, 3);
    OnLocation(game, location, [hide, names](cGameLocation& at) {
        for (const std::string& name : names)
            at.FadeObject(hide, name);
    });
}

// Argument 1 may be a loaded location's id or a location's name. Live objects are changed when the
// location is loaded; otherwise the flags go into the progress store. That second path is why
// WITH_LOCATION, which would simply return, is not used here.
void LocEnable(cGame& game, cScriptArgs& args)
{
    const bool on = args.GetBool(2);
    const std::vector<std::string> names = ArgTexts(args, 3);
    if (cGameLocation* location = ArgLocation(game, args)) {
        for (const std::string& name : names)
            location->SetObjectEnabled(on, name);
        // The saved states are left alone when the location is loaded: its live objects have taken
        // the change.
        return;
    }
    // The false picks the enabled flag of the saved state rather than the visible one.
    SetSavedObjectFlags("loc_enable", args.GetString(1), false, on, names);
}

// Answers for all the names together: one object that fails makes the result false, and a call
// with no names gives true.
void IsVisible(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const cGameInterface* gui = game.IsMainThread() && game.GetInterface() ? cGameInterface::Get() : nullptr;
    // Pending fades are looked at on the main thread alone; on another thread the answer is the
    // objects' plain visible flag.
    const bool withFades = game.IsMainThread() && game.GetInterface();
    bool all = true;
    for (const std::string& name : ArgTexts(args, 2)) {
        const bool visible = location->IsObjectVisible(name);
        // With fades counted, the answer is where the object is heading. A visible object with a
        // hiding fade pending counts as hidden, and a hidden one with a showing fade pending
        // counts as visible.
        all = withFades
                  ? (visible ? !(gui && gui->HasPendingFade(name, true)) : gui && gui->HasPendingFade(name, false))
                  : visible;
        if (!all)
            break;
    }
    args.PushBool(all);
}

// Gives true for a call with no names, like loc_is_visible, and stops at the first disabled
// object.
void IsEnabled(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    bool all = true;
    for (const std::string& name : ArgTexts(args, 2))
        if (!(all = location->IsObjectEnabled(name)))
            break;
    args.PushBool(all);
}

void GetAlpha(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // Reads the world colour, while loc_set_alpha writes the local one, so a value just set need
    // not be the value read back. A missing object pushes no result at all rather than 0.
    if (cSceneObject* object = location->FindObject(args.GetString(2)))
        args.PushFloat(object->GetTransform().GetWorldColor().a);
}

void SetAlpha(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // The whole local colour is replaced, so red, green and blue become 1 along with the new
    // alpha. The alpha is held in range: 1.5 is stored as 1, and NaN as 0.
    if (cSceneObject* object = location->FindObject(args.GetString(2)))
        object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, static_cast<float>(ArgNumber(args, 3, 0.0, 1.0))});
}

void SetPos(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cSceneObject* object = location->FindObject(args.GetString(2));
    cSceneObject* target = location->FindObject(args.GetString(3));
    // The whole world matrix is copied, so the object takes the target's rotation and scale as
    // well as its place. Nothing moves unless both objects are found.
    if (object && target)
        object->GetTransform().SetWorldMatrix(target->GetTransform().GetWorldMatrix());
}

// Swaps the places of two objects and leaves both of them visible. If either name is empty or
// finds no object, neither is touched.
void Replace(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string firstName = args.GetString(2);
    const std::string secondName = args.GetString(3);
    if (firstName.empty() || secondName.empty())
        return;
    cSceneObject* first = location->FindObject(firstName);
    cSceneObject* second = location->FindObject(secondName);
    if (!first || !second)
        return;
    // Kept by value, since the next line overwrites the first object's matrix before the second
    // one can take it.
    const cMatrix a = first->GetTransform().GetWorldMatrix();
    first->GetTransform().SetWorldMatrix(second->GetTransform().GetWorldMatrix());
    second->GetTransform().SetWorldMatrix(a);
    for (cSceneObject* object : {first, second})
        if (!object->IsVisible())
            object->SetVisible(true);
}

// Far from the ends of the integers: a zoom's key is its parent's + 1, and
// zooms open inside zooms.
constexpr int32_t kScriptSortLimit = 1 << 30;

void SortId(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string name = args.GetString(2);
    // An empty name is never looked up; it counts as no object.
    cSceneObject* object = name.empty() ? nullptr : location->FindObject(name);
    // A script's 2000000000 becomes 1073741824, which leaves about as much room again below the
    // top of int32_t for the + 1 that each nested zoom adds.
    if (object)
        object->SetSort(ArgInteger(args, 3, -kScriptSortLimit, kScriptSortLimit), false);
}

void GetProperty(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // Takes exactly three arguments; with any other count the script gets no result. Otherwise it
    // reads the same properties as loc_get_obj_var.
    if (args.GetCount() != 3)
        return;
    if (cSceneObject* object = location->FindObject(args.GetString(2)))
        args.PushString(object->GetProperties().GetString(cNameId(args.GetString(3))));
}

void GetObjVar(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    if (cSceneObject* object = location->FindObject(args.GetString(2)))
        args.PushString(object->GetProperties().GetString(cNameId(args.GetString(3))));
}

void SetObjVar(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // Writes the properties that loc_get_property and loc_get_obj_var read, as text.
    if (cSceneObject* object = location->FindObject(args.GetString(2)))
        object->GetProperties().SetString(cNameId(args.GetString(3)), args.GetString(4));
}

void MouseOver(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cSceneObject* under = location->GetUnderMouse();
    // With nothing under the mouse the script gets an empty string, so it can compare the result
    // without testing for a missing value.
    args.PushString(under ? under->GetName().GetString() : std::string());
}

void AttachMouse(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const bool on = args.GetBool(2);
    OnLocation(game, location, [on](cGameLocation& at) { at.AttachToMouse(on); });
}

// Makes objects found by path into roots of the location and records the paths in the progress
// store under the location's name, not its id, as an id belongs to a loaded location.
void AddParent(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cGameProgress* store = cGameProgress::Current;
    for (const std::string& path : ArgTexts(args, 2)) {
        cSceneObject* object = location->FindByPath(path.c_str());
        // Without a store the root is not added either, so a live root always comes with its
        // record.
        if (!object || !store)
            continue;
        std::vector<std::string>& roots = store->locationRoots[location->GetLocationName()];
        // A path already recorded is passed over entirely, so calling again with the same path
        // neither records it twice nor adds the root twice.
        if (std::find(roots.begin(), roots.end(), path) != roots.end())
            continue;
        roots.push_back(path);
        location->AddRoot(object);
    }
}

// ---- script actions, timers and animations

void SetAction(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cLocationRecord& record = location->GetRecord();
    const std::string event = args.GetString(2);
    const std::string function = args.GetString(3);
    // Chooses the record's field by event name, as a member pointer that stays null for an unknown
    // event. Note that on_timeout sets the handler for the end of an animation, the one
    // loc_play_anim also sets; the timer's own handler is timerHandler, set by loc_set_timer.
    std::string cLocationRecord::*field = event == "on_click"       ? &cLocationRecord::onClick
                                          : event == "on_inventory" ? &cLocationRecord::onInventory
                                          : event == "on_mouse_up"  ? &cLocationRecord::onMouseUp
                                          : event == "on_exit"      ? &cLocationRecord::onExit
                                          : event == "on_timeout"   ? &cLocationRecord::onAnimationEnd
                                                                    : nullptr;
    const std::string place = PlaceText(cScriptServer::CallerPlace());
    if (!field) {
        CF_LOG_ERROR("loc_set_action: no event '%s' (on_click, on_inventory, on_mouse_up, on_exit, on_timeout)%s\n",
                     event.c_str(), place.c_str());
        return;
    }
    // Stored before the check below, which only logs: a name the script lacks is still recorded.
    // An empty name clears the handler and logs nothing.
    record.*field = function;
    // The location's own script calls it; its text has run by now.
    if (!function.empty() && location->GetScript() == args.state && !args.state->HasFunction(function))
        CF_LOG_ERROR("loc_set_action: no function '%s' in the script '%s' for '%s': it will not run%s\n",
                     function.c_str(), location->GetLocationName().c_str(), event.c_str(), place.c_str());
}

// Replaces four fields of the record in one call. The mouse-up and animation-end handlers, the
// timer's handler and the time left on a running timer stay as they are.
void SetState(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cLocationRecord& record = location->GetRecord();
    record.onClick = args.GetString(2);
    record.onInventory = args.GetString(3);
    record.timerDelay = args.GetString(4);
    record.onExit = args.GetString(5);
}

void SetTimer(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // The running timer gets seconds held between 0 and one day, 86400.
    location->SetTimerRemaining(ArgSeconds(args, 2));
    // With two arguments only the time left changes, and the recorded handler and delay stay. A
    // third argument, even an empty one, replaces both.
    if (args.GetCount() >= 3) {
        cLocationRecord& record = location->GetRecord();
        record.timerHandler = args.GetString(3);
        // The record keeps the delay as the script's own text, not the value in range: for 100000
        // the timer runs 86400 seconds while the record holds the text as given.
        record.timerDelay = args.GetString(2);
    }
}

void AnimWait(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // Sets only which clip is awaited. The function to call at its end is a separate field, set
    // through loc_set_action with on_timeout or by loc_play_anim.
    location->GetRecord().awaitedAnimation = args.GetString(2);
}

void PlayAnim(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string clip = args.GetString(2);
    location->PlayAnimation(cNameId(clip));
    // A third argument names the function for the clip's end, and the clip becomes the awaited
    // one. Without it, an earlier wait and its handler are left in the record.
    if (args.GetCount() == 3) {
        cLocationRecord& record = location->GetRecord();
        record.awaitedAnimation = clip;
        record.onAnimationEnd = args.GetString(3);
    }
    // The result is asked for after the start, so 1 tells the script that the clip really became
    // the current one.
    args.PushInt(IsObjectAnimationCurrent(location, clip.c_str()) ? 1 : 0);
}

void PlayObjAnim(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cSceneObject* object = location->FindObject(args.GetString(2));
    // A missing object gives no result, which differs from the 0 given for a clip that did not
    // become current.
    if (!object)
        return;
    const std::string clip = args.GetString(3);
    object->PlayAnimation(cNameId(clip));
    args.PushInt(IsObjectAnimationCurrent(object, clip.c_str()) ? 1 : 0);
}

void StopAnim(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // The location is itself a scene object, so it stands in when no third argument is given, and
    // also when the named object is not found.
    cSceneObject* object = args.GetCount() >= 3 ? location->FindObject(args.GetString(3)) : nullptr;
    StopObjectAnimation(object ? object : location, args.GetString(2).c_str());
}

// ---- zooms, closing and minigames

void SubLoc(cGame& game, cScriptArgs& args)
{
    // Opens a close-up inside the location and gives the script its id, or 0 when none opens.
    WITH_LOCATION(location);
    const std::string name = args.GetString(2);
    // A misspelt close-up would open empty over the room and take every
    // click, with nothing to leave it by: refused, the room stays in play.
    if (!cGameLocation::Exists(name)) {
        CF_LOG_ERROR("%s: the location stays as it is\n",
                     NoLocationText("loc_sub_loc: no close-up", name, cScriptServer::CallerPlace()).c_str());
        // Returned before the record or the mouse lock is touched, so a refused name changes
        // nothing in the game.
        args.PushInt(0);
        return;
    }
    // Must come before OpenZoom, which takes no name: the location opens whatever zoom its record
    // holds.
    location->GetRecord().openZoom = name;
    game.SetMouseLocked(true);
    if (!game.IsMainThread()) {
        // The location opens the recorded zoom when it runs, under this id.
        args.PushInt(location->ReserveZoomId());
        return;
    }
    // On the main thread the zoom opens within this call, so its real id is known and none has to
    // be reserved.
    cGameLocation* zoom = location->OpenZoom();
    args.PushInt(zoom ? zoom->GetId() : 0);
}

void Close(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string event = args.GetString(2);
    // The presence of the third argument decides, not its value: a delay of 0 still goes through
    // the queue. A delay of 1.5 seconds is passed on as 1500 milliseconds.
    const bool deferred = args.GetCount() >= 3;
    const int delayMs = ArgMilliseconds(args, 3);
    OnLocation(game, location, [event, deferred, delayMs](cGameLocation& at) {
        // Minigame mode ends as soon as this runs, even when the close itself waits in the queue
        // for its delay.
        SetMinigameMode(false);
        // Cannot be null here: OnLocation found this location through the same game just before.
        cGame* g = cGame::GetGame();
        if (deferred)
            g->QueueClose(&at, event, delayMs);
        else
            g->CloseLocation(&at, event);
    });
}

void CloseAll(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // Acts on the zoom of the given location; the location itself is not asked to close.
    OnLocation(game, location, [](cGameLocation& at) {
        SetMinigameMode(false);
        at.CloseZoom();
    });
}

// Does not look up the location itself: the id is passed on as it is, or as 0 with no arguments,
// and StartLocationMinigame deals with it on the main thread.
void Game(cGame& game, cScriptArgs& args)
{
    args.CheckNumber(1);
    const int32_t id = args.GetCount() >= 1 ? static_cast<int32_t>(args.GetInt(1)) : 0;
    const std::string name = args.GetString(2);
    // Stays empty when no third argument is given, so the start can tell a handler left out from
    // one given as an empty text.
    std::optional<std::string> handler;
    if (args.GetCount() > 2) {
        handler = args.GetString(3);
        // Only logs a handler that cannot run; the minigame is started all the same.
        CheckHandler(args, *handler);
    }
    // The script's place is taken now, while the script is still inside the call, and travels with
    // the queued work for its log lines.
    game.RunOnMainThread(
        [id, name, handler, place = cScriptServer::CallerPlace()] { StartLocationMinigame(id, name, handler, place); });
}

// ---- hidden objects

void IspyAdd(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cGameProgress* store = cGameProgress::Current;
    bool added = false;
    for (const std::string& name : ArgTexts(args, 2)) {
        cSceneObject* object = location->FindObject(name);
        if (!object)
            continue;
        // Done even for a name already in the target list, so a repeated call enables the object
        // again without listing it twice.
        object->SetEnabled(true);
        if (store &&
            std::find(store->ispyTargets.begin(), store->ispyTargets.end(), name) == store->ispyTargets.end()) {
            store->ispyTargets.push_back(name);
            added = true;
        }
    }
    // Raised only when the list really grew. A true value also implies a store, as names are added
    // only when there is one.
    if (added)
        store->searchChanged = true;
}

void IspyGenerate(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // A negative count reads as 0. The list is made at once on the calling thread; only the
    // interface button below waits for the main thread.
    location->GenerateIspyList(ArgInteger(args, 2, 0));
    game.RunOnMainThread([] {
        if (cGameInterface* gui = cGameInterface::Get())
            gui->SetButtonState("diary", false);
    });
}

void RestartIspy(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    location->RestartIspy();
}

// ---- hints

// Item pairs from `first`: the last count may be left out (then 1).
void AddPairs(cHintRecord& record, cScriptArgs& args, int first)
{
    // Steps over name and count together. With "key", 2, "rope" from argument 3, the first turn
    // adds 2 of "key" and the second finds no argument 6 and adds 1 of "rope".
    for (int i = first; i <= args.GetCount(); i += 2) {
        const int count = i + 1 <= args.GetCount() ? ArgInteger(args, i + 1, 0, kMaxItemCount) : 1;
        record.AddItem(args.GetString(i), count);
    }
}

void AddHintRecord(cGame& game, cScriptArgs& args, bool door)
{
    cGameProgress* store = cGameProgress::Current;
    // Taken as a name when no loaded location has that id, so a script can record hints for a
    // location that is not open.
    const std::string location = ArgLocationName(game, args);
    const std::string object = args.GetString(2);
    if (!store || location.empty() || object.empty())
        return;
    // A door hint has one more text, argument 3, ahead of its item pairs, so they start at 4
    // instead of 3.
    if (door)
        AddPairs(store->AddHint(location, object, args.GetString(3)), args, 4);
    else
        AddPairs(store->AddHint(location, object), args, 3);
}

void HintOr(cGame& game, cScriptArgs& args)
{
    cGameProgress* store = cGameProgress::Current;
    const std::string location = ArgLocationName(game, args);
    const std::string object = args.GetString(2);
    if (!store || location.empty() || object.empty())
        return;
    for (int i = 3; i <= args.GetCount(); i += 2) {
        const int count = i + 1 <= args.GetCount() ? ArgInteger(args, i + 1, 0, kMaxItemCount) : 1;
        // AddHint is called again for each pair, where loc_hint calls it once and puts all its
        // pairs into the one record. "key", 1, "axe", 1 makes two calls with one item each. With
        // no items nothing is added, while loc_hint still makes its call.
        store->AddHint(location, object).AddItem(args.GetString(i), count);
    }
}

void DelHint(cGame& game, cScriptArgs& args)
{
    // Unlike the functions that add hints, this one passes empty texts on, and RemoveHints decides
    // what they match.
    if (cGameProgress* store = cGameProgress::Current)
        store->RemoveHints(ArgLocationName(game, args), args.GetString(2), args.GetString(3));
}

// ---- sound

void Music(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string music = args.GetString(2);
    // The record changes at once, before the queued part runs and whether or not music is held.
    location->GetRecord().musicName = music;
    // Held music plays later under this name: a missing one is said now.
    const bool held = game.IsMusicHeld();
    game.RunOnMainThread([music, held, place = cScriptServer::CallerPlace()] {
        cSndResourceHandle sound(music.c_str());
        if (!sound && !music.empty())
            LogMissingSound(music, place);
        // Held music is looked up above only so that a missing name is logged. An empty name is
        // never logged, but still reaches Play when music is not held.
        if (!held)
            cSnd::GetInstance()->GetMusic().Play(sound, true);
    });
}

void Ambient(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string sound = args.GetString(2);
    if (sound.empty())
        return;
    float low = ArgSeconds(args, 3);
    float high = ArgSeconds(args, 4);
    // The two times may come in either order: 8 and 3 become a range from 3 to 8 seconds.
    if (low > high)
        std::swap(low, high);
    OnLocation(game, location, [sound, low, high, place = cScriptServer::CallerPlace()](cGameLocation& at) {
        // The ambient list finds its sounds in lower case.
        if (!cSndResourceHandle(LowerCase(sound).c_str()))
            LogMissingSound(sound, place);
        // A sound that was not found is logged above but added all the same, under the name as the
        // script wrote it.
        at.AddAmbient(sound, low, high);
    });
}

void DelAmbient(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    const std::string sound = args.GetString(2);
    if (sound.empty())
        return;
    OnLocation(game, location, [sound](cGameLocation& at) { at.RemoveAmbient(sound); });
}

// ---- variables, texts, options

void LocSetVar(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    // Kept under the location's name, so the value stays in the store after the location closes
    // and is there when one of that name is loaded again.
    if (cGameProgress* store = cGameProgress::Current)
        store->variables[location->GetLocationName()][args.GetString(2)] = args.GetString(3);
}

void LocGetVar(cGame& game, cScriptArgs& args)
{
    WITH_LOCATION(location);
    cGameProgress* store = cGameProgress::Current;
    // A variable that was never set reads as an empty string, the same as with no store; the
    // lookup also leaves an empty entry for it in the store.
    args.PushString(store ? store->variables[location->GetLocationName()][args.GetString(2)] : std::string());
}

// Argument 1 is the section of a game text here, not a location's id, so no location needs to be
// loaded.
void Print(cGame& game, cScriptArgs& args)
{
    const std::string section = args.GetString(1);
    const std::string group = args.GetString(2);
    const std::string key = args.GetString(3);
    game.RunOnMainThread([section, group, key] { ShowGameText(section, group, key, std::string()); });
}

void FreezeEnable(cGame& game, cScriptArgs& args)
{
    // Needs some current location, but does not read argument 1: the setting belongs to the whole
    // game.
    if (!game.GetCurrentLocation())
        return;
    const bool on = args.GetBool(2);
    game.RunOnMainThread([&game, on] { game.SetFreezeEnabled(on); });
}

#undef WITH_LOCATION

} // namespace

void HintFunction(cGame& game, cScriptArgs& args)
{
    AddHintRecord(game, args, false);
}

void DoorHintFunction(cGame& game, cScriptArgs& args)
{
    AddHintRecord(game, args, true);
}

const std::vector<cScriptFunction>& LocationScriptFunctions()
{
    // Static because binding keeps the address of each row: the rows must stay where they are for
    // as long as scripts can call them.
    static const std::vector<cScriptFunction> rows = {
        {"loc_show", &Show},
        {"loc_fade", &Fade},
        {"loc_enable", &LocEnable},
        {"loc_is_visible", &IsVisible},
        {"loc_is_enabled", &IsEnabled},
        {"loc_get_alpha", &GetAlpha},
        {"loc_set_alpha", &SetAlpha},
        {"loc_set_pos", &SetPos},
        {"loc_replace", &Replace},
        {"loc_sortId", &SortId},
        {"loc_get_property", &GetProperty},
        {"loc_get_obj_var", &GetObjVar},
        {"loc_set_obj_var", &SetObjVar},
        {"loc_mouse_over", &MouseOver},
        {"loc_attach_mouse", &AttachMouse},
        {"loc_add_parent", &AddParent},
        {"loc_set_action", &SetAction},
        {"loc_set_state", &SetState},
        {"loc_set_timer", &SetTimer},
        {"loc_anim_wait", &AnimWait},
        {"loc_play_anim", &PlayAnim},
        {"loc_play_obj_anim", &PlayObjAnim},
        {"loc_stop_anim", &StopAnim},
        {"loc_sub_loc", &SubLoc},
        {"loc_close", &Close},
        {"loc_close_all", &CloseAll},
        {"loc_game", &Game},
        {"loc_ispy_add", &IspyAdd},
        {"loc_ispy_generate", &IspyGenerate},
        {"loc_restart_ispy", &RestartIspy},
        {"loc_hint", &HintFunction},
        {"loc_hint_door", &DoorHintFunction},
        {"loc_hint_or", &HintOr},
        {"loc_del_hint", &DelHint},
        {"loc_music", &Music},
        {"loc_ambient", &Ambient},
        {"loc_del_ambient", &DelAmbient},
        {"loc_set_var", &LocSetVar},
        {"loc_get_var", &LocGetVar},
        {"loc_print", &Print},
        {"loc_freeze_enable", &FreezeEnable},
    };
    return rows;
}
