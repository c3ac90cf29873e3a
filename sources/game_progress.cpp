/*
 * Keeps the content of a game store: resets it, copies and merges it between stores, and saves and
 * restores the state of scene objects. Copying, taking and merging go through ForEachField, which
 * pairs the same field of several stores with a tag saying how its changes merge. Object states
 * are written by a walk down a location's tree, keyed by path, and applied by looking those paths
 * up again. Storing, restoring and merging hold the store's lock; resetting, copying and the plain
 * lookups do not, so their caller must have the store to itself.
 */
#include "sources/game_progress.h"

#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/scene_object.h"
#include "sources/location/game_location.h"

#include <utility>

namespace {

cController* ModelController(const cSceneObject* object)
{
    cComponent* component = object->GetComponent();
    return component ? component->GetController() : nullptr;
}

// A null controller leaves the state untouched; in a fresh record that means an empty clip, which
// ApplyClip skips.
void CaptureClip(const cController* controller, cClipState& state)
{
    if (!controller)
        return;
    state.clip = controller->GetClip().GetString();
    state.playing = controller->TestFlags(cController::kPlaying);
    state.position = controller->GetTime();
}

void ApplyClip(cController* controller, const cClipState& state)
{
    if (!controller || state.clip.empty())
        return;
    // The clip has to be chosen before its time is set, and Stop comes last: a clip saved stopped
    // at 1.5 is played, moved to 1.5 and then stopped.
    controller->Play(cNameId(state.clip));
    controller->SetTime(state.position);
    if (!state.playing)
        controller->Stop();
}

// A three-way merge: with before and after both 0.25 and into at 0.5, into stays 0.5; with after
// at 0.75 it becomes 0.75, whatever into held.
template <class T>
void MergeField(cGameProgress::cWholeField, T& into, const T& before, const T& after)
{
    if (!(before == after))
        into = after;
}

// Keys the change added, altered or removed; the others stay as they are.
template <class Map>
void MergeField(cGameProgress::cKeyedField, Map& into, const Map& before, const Map& after)
{
    // Values are replaced, not added up: if before has 2, after 3 and into 5 under a key, into
    // ends with 3. A key that only into has is left alone.
    for (const auto& [key, value] : after) {
        auto was = before.find(key);
        if (was == before.end() || !(was->second == value))
            into[key] = value;
    }
    for (const auto& entry : before)
        if (after.count(entry.first) == 0)
            into.erase(entry.first);
}

// The same one level down: a location's object states, a section's values.
template <class Map>
void MergeField(cGameProgress::cNestedField, Map& into, const Map& before, const Map& after)
{
    // Stands for the old inner map when the outer key is new, so each of its inner keys counts as
    // added.
    static const typename Map::mapped_type kNone;
    for (const auto& [key, value] : after) {
        auto was = before.find(key);
        // into[key] creates the outer entry even if nothing inside changed; the object state
        // lookups treat an empty entry like a missing one.
        MergeField(cGameProgress::cKeyedField{}, into[key], was == before.end() ? kNone : was->second, value);
    }
    for (const auto& entry : before)
        if (after.count(entry.first) == 0)
            into.erase(entry.first);
}

} // namespace

// ---- store

cGameProgress::cGameProgress()
{
    ResetToDefaults();
}

cGameProgress::~cGameProgress()
{
    // A stage's copies are stores too; deleting one must leave the selected profile's store
    // current.
    if (Current == this)
        Current = nullptr;
    ResetToDefaults();
}

void cGameProgress::OnLoaded()
{
    // The assignment sets the shared pointer even on a thread inside a stage, where reading
    // Current would give the stage's copy.
    Current = this;
}

void cGameProgress::OnSaved()
{
    Current = this;
}

// The fields are listed by hand here, not walked by ForEachField, so a new field that should be
// emptied needs its own line.
void cGameProgress::ResetToDefaults()
{
    objectStates.clear();
    dialogueQueue.clear();
    ispyTargets.clear();
    tasks.clear();
    itemTargets.clear();
    comicsPages.clear();
    eventHandlers.clear();
    locationRoots.clear();
    locations.clear();
    itemCounts.clear();
    variables.clear();
    reservedPairs.clear();
    currentLocation.clear();
    hintCharge = 0.0f;
    buttonStates = {0, 0, 0, 0};
    searchChanged = true;
    tasksChanged = true;
}

// The pack expands to the same field of each store: with two stores visit gets the tag and two
// references, with three the tag and three. The tag must fit the field's type, since the keyed
// merge needs a map and the nested one a map of maps.
template <class Visit, class... Stores>
void cGameProgress::ForEachField(Visit&& visit, Stores&... stores)
{
    const cWholeField whole;
    const cKeyedField keyed;
    const cNestedField nested;
    visit(nested, stores.objectStates...);
    // Lists merge whole: if both the stage and the shared store changed one, the stage's version
    // replaces the other.
    visit(whole, stores.dialogueQueue...);
    visit(whole, stores.ispyTargets...);
    visit(whole, stores.tasks...);
    visit(whole, stores.itemTargets...);
    visit(whole, stores.searchChanged...);
    visit(whole, stores.tasksChanged...);
    visit(whole, stores.pendingMovie...);
    visit(whole, stores.comicsPages...);
    visit(keyed, stores.eventHandlers...);
    visit(keyed, stores.locationRoots...);
    visit(keyed, stores.locations...);
    visit(keyed, stores.itemCounts...);
    visit(nested, stores.variables...);
    visit(whole, stores.reservedPairs...);
    visit(whole, stores.currentLocation...);
    visit(whole, stores.hintCharge...);
    visit(whole, stores.buttonStates...);
    visit(whole, stores.hints...);
    visit(whole, stores.minigameName...);
}

void cGameProgress::CopyContent(const cGameProgress& other)
{
    ForEachField([](auto, auto& mine, const auto& theirs) { mine = theirs; }, *this, other);
}

void cGameProgress::TakeContent(cGameProgress& other)
{
    // Moving leaves the other store's fields in an unspecified state, so its content must not be
    // relied on afterwards.
    ForEachField([](auto, auto& mine, auto& theirs) { mine = std::move(theirs); }, *this, other);
}

void cGameProgress::MergeChanges(const cGameProgress& before, const cGameProgress& after)
{
    // Locks this store only; before and after must not change during the merge.
    cScopedLock lock(mLock);
    ForEachField([](auto how, auto& mine, const auto& was, const auto& is) { MergeField(how, mine, was, is); }, *this,
                 before, after);
}

// ---- object states

void cGameProgress::StoreLocationState(cGameLocation* location)
{
    if (!location)
        return;
    cScopedLock lock(mLock);
    ObjectStateMap& states = objectStates[location->GetLocationName()];
    // The walk starts at the children with an empty prefix, so paths are relative to the location,
    // as FindByPath on it expects them.
    for (cSceneObject* child : location->GetChildList().GetChildren())
        StoreObjectState(child, std::string(), states);
}

void cGameProgress::StoreObjectState(cSceneObject* object, const std::string& prefix, ObjectStateMap& states)
{
    // A zoom below a location keeps its own states.
    if (dynamic_cast<cGameLocation*>(object))
        return;
    // A child "knob" of "door" gets the key "door\knob". Siblings with the same name share one
    // record, and the later one's values stay.
    const std::string key = prefix + object->GetName().GetString();
    cObjectState& state = states[key];
    state.visible = object->IsVisible();
    state.enabled = object->IsEnabled();
    CaptureClip(object->GetMotion(), state.motion);
    CaptureClip(ModelController(object), state.model);
    const std::string childPrefix = key + "\\";
    for (cSceneObject* child : object->GetChildList().GetChildren())
        StoreObjectState(child, childPrefix, states);
}

bool cGameProgress::RestoreLocationState(cGameLocation* location)
{
    if (!location)
        return false;
    cScopedLock lock(mLock);
    auto it = objectStates.find(location->GetLocationName());
    if (it == objectStates.end() || it->second.empty())
        return false;
    ApplyObjectStates(location, it->second);
    return true;
}

void ApplyObjectStates(cGameLocation* location, const cGameProgress::ObjectStateMap& states)
{
    // The map is sorted by path and a parent's path is a prefix of its children's, so parents are
    // applied before what is below them.
    for (const auto& [path, state] : states) {
        cSceneObject* object = location->FindByPath(path.c_str());
        if (!object)
            continue;
        if (state.visible != object->IsVisible())
            object->SetVisible(state.visible);
        object->SetEnabled(state.enabled);
        ApplyClip(object->GetMotion(), state.motion);
        ApplyClip(ModelController(object), state.model);
    }
}

// The object is named by its full path key. The pointer stays good until that record is erased,
// since map entries do not move.
const cObjectState* cGameProgress::FindObjectState(const std::string& location, const std::string& object) const
{
    auto states = objectStates.find(location);
    if (states == objectStates.end())
        return nullptr;
    auto state = states->second.find(object);
    return state == states->second.end() ? nullptr : &state->second;
}

bool cGameProgress::HasObjectStates(const std::string& location) const
{
    auto states = objectStates.find(location);
    return states != objectStates.end() && !states->second.empty();
}

// The caller gets a store that is not yet current; OnLoaded or OnSaved makes it so.
cGameProgress* CreateGameProgress()
{
    return new cGameProgress;
}
