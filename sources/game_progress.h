#pragma once
// Everything a player's game remembers between sessions, and its byte form.
// The profile manager keeps one store per selected profile and writes it to
// the profile's save file; this class only turns its content into bytes and
// back. Game code reads and writes the fields directly through
// cGameProgress::Current; a scene loader's thread sees its own copy there
// (cProgressStage), so the fields are only ever shared by one thread.

#include "basic/source/critical_section.h"
#include "game_scene/source/persistent_data.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class cDataStream;
class cGameLocation;
class cSceneObject;

// One controller of a saved object: the clip it plays, whether it plays,
// and its time.
struct cClipState {
    std::string clip; // empty when the object has no such controller
    bool playing = false;
    float position = 0.0f;
    bool operator==(const cClipState&) const = default;
};

// One saved scene object.
struct cObjectState {
    bool visible = false;
    bool enabled = false;
    cClipState motion; // the motion controller
    cClipState model;  // the render component's controller
    uint32_t reserved = 0;
    bool operator==(const cObjectState&) const = default;
};

// A location's script record.
struct cLocationRecord {
    std::string onClick;
    std::string onInventory;
    std::string openZoom;
    std::string timerDelay;
    std::string onAnimationEnd; // also the "on_timeout" action
    std::string onMouseUp;
    std::string onExit;
    std::string awaitedAnimation;
    std::string musicName;
    std::string timerHandler; // not saved
    bool operator==(const cLocationRecord&) const = default;
};

struct cHintItem {
    std::string name;
    int32_t count = 0; // 0 marks a free place
    bool operator==(const cHintItem&) const = default;
};

// A hint a script registered: an object of a location, the items it needs
// and, for a door, the location behind it.
struct cHintRecord {
    static constexpr size_t kMaxItems = 8;

    std::string location;
    std::string object;
    std::array<cHintItem, kMaxItems> items;
    std::string target; // empty for a plain hint

    // The items filled front to back: up to the first free place.
    size_t GetItemCount() const;
    // Puts the item into the first free place; false when none is left.
    bool AddItem(const std::string& name, int32_t count);
    // The items are at hand and the object can be acted on.
    bool IsAvailable() const;
    bool operator==(const cHintRecord&) const = default;
};

class cGameProgress;

// What cGameProgress::Current names: the selected profile's store, or, on a
// thread inside a cProgressStage, that stage's copy.
class cCurrentProgress {
public:
    operator cGameProgress*() const;
    cGameProgress* operator->() const { return *this; }
    cCurrentProgress& operator=(cGameProgress* store);
    // The selected profile's store whatever the thread.
    cGameProgress* Shared() const { return mShared.load(std::memory_order_acquire); }

private:
    std::atomic<cGameProgress*> mShared{nullptr};
};

class cGameProgress : public cPersistentData {
public:
    using ObjectStateMap = std::map<std::string, cObjectState>;

    cGameProgress();
    ~cGameProgress() override;

    // The store of the selected profile; null before the first one loaded.
    static cCurrentProgress Current;

    // The slot-file forms of the base.
    using cPersistentData::Load;
    using cPersistentData::Save;

    // Both make this store current.
    void OnLoaded() override;
    void OnSaved() override;
    void Save(cDataStream& out) override { Serialize(out); }
    bool Load(cDataStream& in) override { return Deserialize(in); }
    bool IsCheatEnabled() override { return false; }
    uint32_t GetSizeHint() override { return kSizeHint; }
    // Empties the saved content; hints, pendingMovie and minigameName stay.
    void ResetToDefaults() override;

    // Stores the shown locations first (under the lock).
    void Serialize(cDataStream& stream);
    // Throws cStreamReadError on a stream that ends early or claims more
    // than it holds; the store is then as it was before the call.
    bool Deserialize(cDataStream& stream);

    static constexpr uint32_t kSizeHint = 524288;

    // The store's own lock, re-entrant; held by the four operations below
    // and by Serialize and Deserialize. Other code uses the fields without it.
    cCriticalSection& GetLock() { return mLock; }

    // Saves the state of every object below the location (any thread).
    void StoreLocationState(cGameLocation* location);
    // Applies the saved states; false when the location has none.
    bool RestoreLocationState(cGameLocation* location);
    void StoreObjectState(cSceneObject* object, const std::string& prefix, ObjectStateMap& states);

    cHintRecord& AddHint(const std::string& location, const std::string& object);
    cHintRecord& AddHint(const std::string& location, const std::string& object, const std::string& target);
    // Empty arguments match anything; empty location and object remove all.
    void RemoveHints(const std::string& location, const std::string& object, const std::string& item);
    // An available plain hint of the location, else an available door hint
    // whose target has one; null when none.
    const cHintRecord* FindHint(const std::string& location) const;
    void CollectHintObjects(const std::string& location, std::vector<std::string>& objects) const;
    // The saved state of an object of a location, or null; adds nothing.
    const cObjectState* FindObjectState(const std::string& location, const std::string& object) const;
    bool HasObjectStates(const std::string& location) const;

    // The saved content, in declaration order.
    std::map<std::string, ObjectStateMap> objectStates;
    std::list<std::string> dialogueQueue;
    std::list<std::string> ispyTargets;
    std::vector<std::string> tasks;
    std::list<std::string> itemTargets;
    bool searchChanged = true;
    bool tasksChanged = true; // not saved
    std::string pendingMovie;
    std::list<std::string> comicsPages;
    std::map<std::string, std::string> eventHandlers;
    std::map<std::string, std::vector<std::string>> locationRoots;
    std::map<std::string, cLocationRecord> locations;
    std::map<std::string, int32_t> itemCounts;
    std::map<std::string, std::map<std::string, std::string>> variables;
    std::vector<std::pair<std::string, std::string>> reservedPairs;
    std::string currentLocation;
    float hintCharge = 0.0f;
    std::array<uint8_t, 4> buttonStates{}; // "hint", "map", "goals", "diary"
    std::vector<cHintRecord> hints;
    std::string minigameName;

    // Everything the store holds, the saved fields and the others.
    void CopyContent(const cGameProgress& other);
    // Applies what changed from before to after, field by field and, in the
    // maps, key by key; what neither changed stays as this store has it.
    void MergeChanges(const cGameProgress& before, const cGameProgress& after);

    // How a change made in another copy applies to a field: the whole value,
    // key by key, or key by key one level down.
    struct cWholeField {};
    struct cKeyedField {};
    struct cNestedField {};

private:
    const cHintRecord* FindHint(const std::string& location, std::vector<std::string>& visited) const;
    void TakeContent(cGameProgress& other);
    // Calls visit(how, field of each store...) for every field above, in
    // declaration order. Copying, taking and merging all walk it, so a field
    // added here is copied, taken and merged alike.
    template <class Visit, class... Stores>
    static void ForEachField(Visit&& visit, Stores&... stores);

    cCriticalSection mLock;
};

// A copy of the current store for the work of another thread: taken where
// the work is set up (on the main thread), used on the worker thread between
// Enter and Leave, and its changes applied to the selected profile's store
// by Commit on the main thread. A scene loader's builds run in one, so its
// thread never touches the fields the main thread uses and saves.
class cProgressStage {
public:
    cProgressStage();
    ~cProgressStage();
    cProgressStage(const cProgressStage&) = delete;
    cProgressStage& operator=(const cProgressStage&) = delete;

    // Makes the copy this thread's cGameProgress::Current, and back.
    void Enter();
    void Leave();
    // Main thread. A profile changed meanwhile drops the changes. A save
    // asked for inside the stage is made here.
    void Commit();
    void RequestSave() { mSaveRequested = true; }

    // The stage this thread is in, or null.
    static cProgressStage* OfThisThread();
    // The copy; null when there was no store.
    cGameProgress* GetWork() const { return mWork.get(); }
    // The top location built in the stage: the current one for its thread.
    cGameLocation* GetLocation() const { return mLocation; }
    void SetLocation(cGameLocation* location) { mLocation = location; }

private:
    cGameProgress* mShared = nullptr;
    std::unique_ptr<cGameProgress> mBefore;
    std::unique_ptr<cGameProgress> mWork;
    cGameLocation* mLocation = nullptr;
    cProgressStage* mOuter = nullptr;
    bool mSaveRequested = false;
};

// The game's data factory for the profile manager.
cGameProgress* CreateGameProgress();

// Applies saved object states below a location; unknown paths are skipped.
void ApplyObjectStates(cGameLocation* location, const cGameProgress::ObjectStateMap& states);
