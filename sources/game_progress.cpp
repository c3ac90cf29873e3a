#include "sources/game_progress.h"

#include "basic/source/string_vector.h"
#include "basic/source/win32/log.h"
#include "game_scene/source/component.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/scene_object.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/progress_stream.h"

#include <algorithm>
#include <utility>

cCurrentProgress cGameProgress::Current;

namespace {

// The stage the thread works in; null outside every stage.
thread_local cProgressStage* gThreadStage = nullptr;

// The only marker inside the stream: it opens every location record written
// since the music name was added to it.
const char kLocationRecordTag[] = "*20";

// Smallest byte form of one element, for the count checks of the reader.
constexpr uint32_t kMinString = 4;
constexpr uint32_t kMinObjectState = 2 + 4 + 1 + 4 + 4 + 1 + 4 + 4;

cController* ModelController(const cSceneObject* object)
{
    cComponent* component = object->GetComponent();
    return component ? component->GetController() : nullptr;
}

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
    controller->Play(cNameId(state.clip));
    controller->SetTime(state.position);
    if (!state.playing)
        controller->Stop();
}

// ---- writer

void WriteObjectState(cProgressWriter& w, const cObjectState& s)
{
    w.Bool(s.visible);
    w.Bool(s.enabled);
    w.String(s.motion.clip);
    w.Bool(s.motion.playing);
    w.Float(s.motion.position);
    w.String(s.model.clip);
    w.Bool(s.model.playing);
    w.Float(s.model.position);
    w.U32(0);
}

void WriteLocationRecord(cProgressWriter& w, const cLocationRecord& r)
{
    w.String(kLocationRecordTag);
    for (const std::string* s : {&r.musicName, &r.onClick, &r.onInventory, &r.timerDelay, &r.openZoom, &r.onExit,
                                 &r.awaitedAnimation, &r.onMouseUp, &r.onAnimationEnd})
        w.String(*s);
}

void WriteHint(cProgressWriter& w, const cHintRecord& h)
{
    w.String(h.location);
    w.String(h.object);
    w.Bool(!h.target.empty());
    if (!h.target.empty())
        w.String(h.target);
    const size_t n = h.GetItemCount();
    w.U32(uint32_t(n));
    for (size_t i = 0; i < n; ++i) {
        w.I32(h.items[i].count);
        w.String(h.items[i].name);
    }
}

void WriteStringList(cProgressWriter& w, const std::list<std::string>& texts)
{
    w.U32(uint32_t(texts.size()));
    for (const std::string& text : texts)
        w.String(text);
}

// ---- reader

cObjectState ReadObjectState(cProgressReader& r)
{
    cObjectState s;
    s.visible = r.Bool();
    s.enabled = r.Bool();
    s.motion.clip = r.String();
    s.motion.playing = r.Bool();
    s.motion.position = r.Float();
    s.model.clip = r.String();
    s.model.playing = r.Bool();
    s.model.position = r.Float();
    s.reserved = r.U32();
    return s;
}

cLocationRecord ReadLocationRecord(cProgressReader& r)
{
    cLocationRecord rec;
    std::string first = r.String();
    if (first == kLocationRecordTag) {
        rec.musicName = r.String();
        rec.onClick = r.String();
    } else {
        // Written before the tag existed: no music name.
        rec.onClick = std::move(first);
    }
    for (std::string* s : {&rec.onInventory, &rec.timerDelay, &rec.openZoom, &rec.onExit, &rec.awaitedAnimation,
                           &rec.onMouseUp, &rec.onAnimationEnd})
        *s = r.String();
    return rec;
}

cHintRecord ReadHint(cProgressReader& r)
{
    cHintRecord h;
    h.location = r.String();
    h.object = r.String();
    if (r.U8() == 1)
        h.target = r.String();
    const uint32_t n = r.Count(8);
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t count = r.I32();
        std::string name = r.String();
        h.AddItem(name, count); // items beyond eight are dropped
    }
    return h;
}

void ReadStringList(cProgressReader& r, std::list<std::string>& texts)
{
    texts.clear();
    for (uint32_t n = r.Count(kMinString); n; --n)
        texts.push_back(r.String());
}

template <class Map, class ReadValue>
void ReadMap(cProgressReader& r, Map& map, uint32_t minValue, ReadValue readValue)
{
    map.clear();
    for (uint32_t n = r.Count(kMinString + minValue); n; --n) {
        std::string key = r.String();
        map[std::move(key)] = readValue();
    }
}

template <class T>
void MergeValue(T& into, const T& before, const T& after)
{
    if (!(before == after))
        into = after;
}

// Keys the change added, altered or removed; the others stay as they are.
template <class Map>
void MergeKeys(Map& into, const Map& before, const Map& after)
{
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
void MergeNestedKeys(Map& into, const Map& before, const Map& after)
{
    static const typename Map::mapped_type kNone;
    for (const auto& [key, value] : after) {
        auto was = before.find(key);
        MergeKeys(into[key], was == before.end() ? kNone : was->second, value);
    }
    for (const auto& entry : before)
        if (after.count(entry.first) == 0)
            into.erase(entry.first);
}

} // namespace

// ---- the current store

cCurrentProgress::operator cGameProgress*() const
{
    if (const cProgressStage* stage = gThreadStage)
        return stage->GetWork();
    return Shared();
}

cCurrentProgress& cCurrentProgress::operator=(cGameProgress* store)
{
    mShared.store(store, std::memory_order_release);
    return *this;
}

// ---- hint records

size_t cHintRecord::GetItemCount() const
{
    size_t n = 0;
    while (n < kMaxItems && items[n].count != 0)
        ++n;
    return n;
}

bool cHintRecord::AddItem(const std::string& name, int32_t count)
{
    const size_t place = GetItemCount();
    if (place >= kMaxItems)
        return false;
    items[place].name = name;
    items[place].count = count;
    return true;
}

bool cHintRecord::IsAvailable() const
{
    cGame* game = cGame::GetGame();
    for (size_t i = 0, n = GetItemCount(); i < n; ++i) {
        const cHintItem& item = items[i];
        const int32_t held = game ? game->GetInventoryCount(item.name) : 0;
        if (held >= item.count)
            continue;
        if (held >= item.count - 1 && game && game->IsItemFlying(item.name))
            continue;
        return false;
    }

    if (cGameLocation* current = game ? game->GetCurrentLocation() : nullptr) {
        cGameLocation* shown = nullptr;
        if (current->GetLocationName() == location)
            shown = current;
        else if (current->GetOpenZoom() && current->GetInnermostZoom()->GetLocationName() == location)
            shown = current->GetInnermostZoom();
        if (shown) {
            const cSceneObject* found = shown->FindObject(object);
            return found && found->IsVisible() && found->IsEnabled();
        }
    }

    const cGameProgress* progress = cGameProgress::Current;
    if (!progress || !progress->HasObjectStates(location))
        return true;
    const cObjectState* state = progress->FindObjectState(location, object);
    return state && state->visible && state->enabled;
}

// ---- store

cGameProgress::cGameProgress()
{
    ResetToDefaults();
}

cGameProgress::~cGameProgress()
{
    if (Current == this)
        Current = nullptr;
    ResetToDefaults();
}

void cGameProgress::OnLoaded()
{
    Current = this;
}

void cGameProgress::OnSaved()
{
    Current = this;
}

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

void cGameProgress::Serialize(cDataStream& stream)
{
    cScopedLock lock(mLock);
    if (cGame* game = cGame::GetGame()) {
        // The shown location and its open zooms, outermost first.
        for (cGameLocation* location = game->GetCurrentLocation(); location; location = location->GetOpenZoom())
            StoreLocationState(location);
    }

    cProgressWriter w(stream);
    w.U32(uint32_t(objectStates.size()));
    for (const auto& [location, states] : objectStates) {
        w.String(location);
        w.U32(uint32_t(states.size()));
        for (const auto& [path, state] : states) {
            w.String(path);
            WriteObjectState(w, state);
        }
    }
    WriteStringList(w, dialogueQueue);
    WriteStringList(w, ispyTargets);
    WriteStringList(w, itemTargets);
    w.Bool(searchChanged);
    WriteStringList(w, comicsPages);
    w.U32(uint32_t(eventHandlers.size()));
    for (const auto& [event, handler] : eventHandlers) {
        w.String(event);
        w.String(handler);
    }
    w.U32(uint32_t(locationRoots.size()));
    for (const auto& [location, roots] : locationRoots) {
        w.String(location);
        w.U32(uint32_t(roots.size()));
        for (const std::string& root : roots)
            w.String(root);
    }
    w.U32(uint32_t(locations.size()));
    for (const auto& [location, record] : locations) {
        w.String(location);
        WriteLocationRecord(w, record);
    }
    w.U32(uint32_t(itemCounts.size()));
    for (const auto& [item, count] : itemCounts) {
        w.String(item);
        w.I32(count);
    }
    w.U32(uint32_t(variables.size()));
    for (const auto& [section, values] : variables) {
        w.String(section);
        w.U32(uint32_t(values.size()));
        for (const auto& [name, value] : values) {
            w.String(name);
            w.String(value);
        }
    }
    w.U32(uint32_t(reservedPairs.size()));
    for (const auto& [first, second] : reservedPairs) {
        w.String(first);
        w.String(second);
    }
    w.String(currentLocation);
    w.Float(hintCharge);
    w.Bytes(buttonStates.data(), 4);
    WriteStringVector(stream, tasks);
    w.String(pendingMovie);
    w.U32(uint32_t(hints.size()));
    for (const cHintRecord& hint : hints)
        WriteHint(w, hint);
    w.String(minigameName);
}

bool cGameProgress::Deserialize(cDataStream& stream)
{
    cScopedLock lock(mLock);
    // Read into a fresh store and take it over only when the whole stream
    // was read, so a damaged file never leaves half of itself behind.
    cGameProgress fresh;
    cProgressReader r(stream);
    ReadMap(r, fresh.objectStates, 4, [&] {
        ObjectStateMap states;
        ReadMap(r, states, kMinObjectState, [&] { return ReadObjectState(r); });
        return states;
    });
    ReadStringList(r, fresh.dialogueQueue);
    ReadStringList(r, fresh.ispyTargets);
    ReadStringList(r, fresh.itemTargets);
    fresh.searchChanged = r.Bool();
    ReadStringList(r, fresh.comicsPages);
    ReadMap(r, fresh.eventHandlers, kMinString, [&] { return r.String(); });
    ReadMap(r, fresh.locationRoots, 4, [&] {
        std::vector<std::string> roots(r.Count(kMinString));
        for (std::string& root : roots)
            root = r.String();
        return roots;
    });
    ReadMap(r, fresh.locations, 9 * kMinString, [&] { return ReadLocationRecord(r); });
    ReadMap(r, fresh.itemCounts, 4, [&] { return r.I32(); });
    ReadMap(r, fresh.variables, 4, [&] {
        std::map<std::string, std::string> values;
        ReadMap(r, values, kMinString, [&] { return r.String(); });
        return values;
    });
    fresh.reservedPairs.resize(r.Count(2 * kMinString));
    for (auto& [first, second] : fresh.reservedPairs) {
        first = r.String();
        second = r.String();
    }
    fresh.currentLocation = r.String();
    fresh.hintCharge = r.Float();
    r.Bytes(fresh.buttonStates.data(), 4);
    ReadStringVectorStrict(stream, fresh.tasks);
    fresh.pendingMovie = r.String();
    fresh.hints.resize(r.Count(2 * kMinString + 1 + 4));
    for (cHintRecord& hint : fresh.hints)
        hint = ReadHint(r);
    fresh.minigameName = r.String();
    TakeContent(fresh);

    if (cGame* game = cGame::GetGame())
        game->OnProgressLoaded(*this);
    return true;
}

void cGameProgress::CopyContent(const cGameProgress& other)
{
    objectStates = other.objectStates;
    dialogueQueue = other.dialogueQueue;
    ispyTargets = other.ispyTargets;
    tasks = other.tasks;
    itemTargets = other.itemTargets;
    searchChanged = other.searchChanged;
    tasksChanged = other.tasksChanged;
    pendingMovie = other.pendingMovie;
    comicsPages = other.comicsPages;
    eventHandlers = other.eventHandlers;
    locationRoots = other.locationRoots;
    locations = other.locations;
    itemCounts = other.itemCounts;
    variables = other.variables;
    reservedPairs = other.reservedPairs;
    currentLocation = other.currentLocation;
    hintCharge = other.hintCharge;
    buttonStates = other.buttonStates;
    hints = other.hints;
    minigameName = other.minigameName;
}

void cGameProgress::MergeChanges(const cGameProgress& before, const cGameProgress& after)
{
    cScopedLock lock(mLock);
    MergeNestedKeys(objectStates, before.objectStates, after.objectStates);
    MergeValue(dialogueQueue, before.dialogueQueue, after.dialogueQueue);
    MergeValue(ispyTargets, before.ispyTargets, after.ispyTargets);
    MergeValue(tasks, before.tasks, after.tasks);
    MergeValue(itemTargets, before.itemTargets, after.itemTargets);
    MergeValue(searchChanged, before.searchChanged, after.searchChanged);
    MergeValue(tasksChanged, before.tasksChanged, after.tasksChanged);
    MergeValue(pendingMovie, before.pendingMovie, after.pendingMovie);
    MergeValue(comicsPages, before.comicsPages, after.comicsPages);
    MergeKeys(eventHandlers, before.eventHandlers, after.eventHandlers);
    MergeKeys(locationRoots, before.locationRoots, after.locationRoots);
    MergeKeys(locations, before.locations, after.locations);
    MergeKeys(itemCounts, before.itemCounts, after.itemCounts);
    MergeNestedKeys(variables, before.variables, after.variables);
    MergeValue(reservedPairs, before.reservedPairs, after.reservedPairs);
    MergeValue(currentLocation, before.currentLocation, after.currentLocation);
    MergeValue(hintCharge, before.hintCharge, after.hintCharge);
    MergeValue(buttonStates, before.buttonStates, after.buttonStates);
    MergeValue(hints, before.hints, after.hints);
    MergeValue(minigameName, before.minigameName, after.minigameName);
}

// ---- stages

cProgressStage::cProgressStage()
{
    // Where the work is set up the store is that thread's own: the main
    // thread's shared one, or the copy of the stage it works in.
    cGameProgress* from = cGameProgress::Current;
    if (!from)
        return;
    mShared = cGameProgress::Current.Shared();
    mBefore = std::make_unique<cGameProgress>();
    mBefore->CopyContent(*from);
    mWork = std::make_unique<cGameProgress>();
    mWork->CopyContent(*from);
}

cProgressStage::~cProgressStage()
{
    if (gThreadStage == this)
        Leave();
}

void cProgressStage::Enter()
{
    mOuter = gThreadStage;
    gThreadStage = this;
}

void cProgressStage::Leave()
{
    gThreadStage = mOuter;
    mOuter = nullptr;
}

void cProgressStage::Commit()
{
    if (!mWork)
        return;
    cGameProgress* shared = cGameProgress::Current.Shared();
    if (shared && shared == mShared)
        shared->MergeChanges(*mBefore, *mWork);
    else
        CF_LOG_INFO("what a loader's build changed in the progress is dropped: the player changed meanwhile\n");
    // Taken again, a stage committed twice adds nothing twice.
    mBefore->CopyContent(*mWork);
    if (std::exchange(mSaveRequested, false))
        cGame::SaveProgress();
}

cProgressStage* cProgressStage::OfThisThread()
{
    return gThreadStage;
}

void cGameProgress::TakeContent(cGameProgress& other)
{
    objectStates.swap(other.objectStates);
    dialogueQueue.swap(other.dialogueQueue);
    ispyTargets.swap(other.ispyTargets);
    tasks.swap(other.tasks);
    itemTargets.swap(other.itemTargets);
    searchChanged = other.searchChanged;
    tasksChanged = other.tasksChanged;
    pendingMovie.swap(other.pendingMovie);
    comicsPages.swap(other.comicsPages);
    eventHandlers.swap(other.eventHandlers);
    locationRoots.swap(other.locationRoots);
    locations.swap(other.locations);
    itemCounts.swap(other.itemCounts);
    variables.swap(other.variables);
    reservedPairs.swap(other.reservedPairs);
    currentLocation.swap(other.currentLocation);
    hintCharge = other.hintCharge;
    buttonStates = other.buttonStates;
    hints.swap(other.hints);
    minigameName.swap(other.minigameName);
}

// ---- object states

void cGameProgress::StoreLocationState(cGameLocation* location)
{
    if (!location)
        return;
    cScopedLock lock(mLock);
    ObjectStateMap& states = objectStates[location->GetLocationName()];
    for (cSceneObject* child : location->GetChildList().GetChildren())
        StoreObjectState(child, std::string(), states);
}

void cGameProgress::StoreObjectState(cSceneObject* object, const std::string& prefix, ObjectStateMap& states)
{
    // A zoom below a location keeps its own states.
    if (dynamic_cast<cGameLocation*>(object))
        return;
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

// ---- hints

cHintRecord& cGameProgress::AddHint(const std::string& location, const std::string& object)
{
    return AddHint(location, object, std::string());
}

cHintRecord& cGameProgress::AddHint(const std::string& location, const std::string& object, const std::string& target)
{
    cHintRecord& record = hints.emplace_back();
    record.location = location;
    record.object = object;
    record.target = target;
    return record;
}

void cGameProgress::RemoveHints(const std::string& location, const std::string& object, const std::string& item)
{
    if (location.empty() && object.empty()) {
        hints.clear();
        return;
    }
    std::erase_if(hints, [&](const cHintRecord& h) {
        return (location.empty() || h.location == location) && (object.empty() || h.object == object) &&
               (item.empty() || h.items[0].name == item);
    });
}

const cHintRecord* cGameProgress::FindHint(const std::string& location) const
{
    std::vector<std::string> visited;
    return FindHint(location, visited);
}

const cHintRecord* cGameProgress::FindHint(const std::string& location, std::vector<std::string>& visited) const
{
    // Doors that lead round in a circle end the search instead of recursing.
    if (std::find(visited.begin(), visited.end(), location) != visited.end())
        return nullptr;
    visited.push_back(location);
    for (const cHintRecord& h : hints)
        if (h.location == location && h.target.empty() && h.IsAvailable())
            return &h;
    for (const cHintRecord& h : hints)
        if (h.location == location && !h.target.empty() && h.IsAvailable() && FindHint(h.target, visited))
            return &h;
    return nullptr;
}

void cGameProgress::CollectHintObjects(const std::string& location, std::vector<std::string>& objects) const
{
    for (const cHintRecord& h : hints)
        if (h.location == location && h.target.empty() && h.IsAvailable())
            objects.push_back(h.object);
    for (const cHintRecord& h : hints)
        if (h.location == location && !h.target.empty() && h.IsAvailable() && FindHint(h.target))
            objects.push_back(h.object);
}

cGameProgress* CreateGameProgress()
{
    return new cGameProgress;
}
