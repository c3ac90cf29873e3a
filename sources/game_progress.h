#pragma once
// Everything a player's game remembers between sessions, and its byte form.
// The profile manager keeps one store per selected profile and writes it to
// the profile's save file; this class only turns its content into bytes and
// back. Game code reads and writes the fields directly through
// cGameProgress::Current.

#include "basic/source/critical_section.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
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
};

// One saved scene object.
struct cObjectState {
    bool visible = false;
    bool enabled = false;
    cClipState motion; // the motion controller
    cClipState model;  // the render component's controller
    uint32_t reserved = 0;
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
};

struct cHintItem {
    std::string name;
    int32_t count = 0; // 0 marks a free place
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
};

class cGameProgress {
public:
    using ObjectStateMap = std::map<std::string, cObjectState>;

    cGameProgress();
    virtual ~cGameProgress();
    cGameProgress(const cGameProgress&) = delete;
    cGameProgress& operator=(const cGameProgress&) = delete;

    // The store of the selected profile; null before the first one loaded.
    static cGameProgress* Current;

    // Both make this store current.
    virtual void OnLoaded();
    virtual void OnSaved();
    // Stores the shown locations first (under the lock).
    virtual void Serialize(cDataStream& stream);
    // Throws cStreamReadError on a stream that ends early or claims more
    // than it holds; the store is then as it was before the call.
    virtual bool Deserialize(cDataStream& stream);
    virtual bool IsCheater() const { return false; }
    virtual uint32_t GetSizeHint() const { return kSizeHint; }
    // Empties the saved content; hints, pendingMovie and minigameName stay.
    virtual void ResetToDefaults();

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

private:
    const cHintRecord* FindHint(const std::string& location, std::vector<std::string>& visited) const;
    void TakeContent(cGameProgress& other);

    cCriticalSection mLock;
};

// The game's data factory for the profile manager.
cGameProgress* CreateGameProgress();

// Applies saved object states below a location; unknown paths are skipped.
void ApplyObjectStates(cGameLocation* location, const cGameProgress::ObjectStateMap& states);
