// The store's byte form: the writer and the reader of the save file's
// content, field by field in the order the file keeps them.

#include "sources/game_progress.h"

#include "basic/source/string_vector.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/progress_stream.h"

#include <utility>

namespace {

// The only marker inside the stream: it opens every location record written
// since the music name was added to it.
const char kLocationRecordTag[] = "*20";

// Smallest byte form of one element, for the count checks of the reader.
constexpr uint32_t kMinString = 4;
// Follows WriteObjectState: two flags, nine bytes each for motion and model with empty clip names,
// and the closing U32, so 2 + 9 + 9 + 4 = 24. A field added to the state belongs in this sum too.
constexpr uint32_t kMinObjectState = 2 + 4 + 1 + 4 + 4 + 1 + 4 + 4;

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
    // The tag stands where an untagged record has its onClick string, which is how
    // ReadLocationRecord tells the two forms apart. The music name must come directly after it.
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
    // The first string decides the form: after "*20", "theme", "f" the music name is "theme" and
    // onClick is "f", while a record that begins with "f" has already given its onClick. From
    // onInventory on both forms are the same, so one loop reads the rest.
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
    // Eight bytes is the smallest item: 4 for its count and 4 for an empty name.
    const uint32_t n = r.Count(8);
    for (uint32_t i = 0; i < n; ++i) {
        // Count and name are read for surplus items as well, or the next hint would begin in the
        // middle of this one.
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

// Reads the count, then key and value in turns; readValue may call ReadMap again on the same
// reader for a nested map. minValue is the smallest form of a value alone: a map of strings passes
// 4, and its count is checked against 8 bytes an entry. For a repeated key the later value stays.
template <class Map, class ReadValue>
void ReadMap(cProgressReader& r, Map& map, uint32_t minValue, ReadValue readValue)
{
    map.clear();
    for (uint32_t n = r.Count(kMinString + minValue); n; --n) {
        // A statement of its own, because an assignment evaluates its right side first and the
        // value would then be read before its key.
        std::string key = r.String();
        map[std::move(key)] = readValue();
    }
}

} // namespace

// Brings the store up to date with the locations on screen, then writes it as one run of fields
// without names. Deserialize makes the matching calls in the same order, so a field added, dropped
// or moved here needs the same change there, or everything after it is misread. mLock is held
// throughout, so a count and the elements after it agree.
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
    // Goes to the stream directly, between two calls of w, so it lands in the right place only as
    // long as w holds no bytes back.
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
        // The strings are created before the first one is read, so the count has to pass its check
        // first; a wild number would otherwise ask for that much memory.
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
    // Reads from the stream past r, so r must not have read ahead.
    ReadStringVectorStrict(stream, fresh.tasks);
    fresh.pendingMovie = r.String();
    // 13 bytes for the smallest hint: two empty strings, the target flag and an item count of
    // zero.
    fresh.hints.resize(r.Count(2 * kMinString + 1 + 4));
    for (cHintRecord& hint : fresh.hints)
        hint = ReadHint(r);
    fresh.minigameName = r.String();
    // From here the loaded content is this store's own, and the game is told afterwards because
    // OnProgressLoaded is handed this store, not fresh. That call runs with mLock still held.
    TakeContent(fresh);

    if (cGame* game = cGame::GetGame())
        game->OnProgressLoaded(*this);
    return true;
}
