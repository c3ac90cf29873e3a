/*
 * Checks how the progress store is written to a stream, read back, merged, reset and queried. Most
 * stream tests either fill a store, serialize it and compare the result, or lay out bytes by hand
 * and let Deserialize read them through a stream that throws when it runs short. The hint tests
 * add hints and saved object states and then ask which hints can be offered. The state tests copy
 * flags between a small scene tree and the store. A pointer to the current store is shared by the
 * whole process, so the availability and door tests call OnLoaded on their store before asking.
 */
#include "sources/game_progress.h"

#include "basic/source/win32/memory_stream.h"
#include "game_scene/source/scene_object.h"
#include "sources/location/game_location.h"
#include "tests/support/byte_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// The bytes are copied out because the stream's buffer ends with this function. The store is taken
// as non-const since its Serialize is called on it.
std::vector<uint8_t> Serialize(cGameProgress& progress)
{
    cMemoryStream stream;
    progress.Serialize(stream);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(stream.GetData());
    return {p, p + stream.GetSize()};
}

cStrictMemoryStream StreamOf(const std::vector<uint8_t>& bytes)
{
    cStrictMemoryStream stream;
    stream.Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, so it is moved back for the reader.
    stream.Seek(0, cDataStream::kSeekBegin);
    return stream;
}

// The fields of a fresh store after item 5 (searchChanged) up to the end,
// with everything empty.
ByteWriter FreshTail(ByteWriter w)
{
    // Seven empty counts stand here; i only numbers the items. Item 9, the location records, is
    // the one WithLocationRecord fills.
    for (int i = 6; i <= 12; ++i)
        w.U32(0);
    w.Name("").F32(0.0f).Zeros(4).U32(0).Name("").U32(0).Name("");
    return w;
}

// Every kind of record filled in.
void Fill(cGameProgress& p)
{
    // The values differ from the defaults and from each other where they can, so a field that is
    // skipped or swapped shows up in a comparison.
    cObjectState state;
    state.visible = true;
    state.motion = {"swing", true, 1.5f};
    state.model = {"idle", false, 0.25f};
    p.objectStates["hall"]["door"] = state;
    // Keys are paths below the location, with a backslash between parent and child.
    p.objectStates["hall"]["door\\knob"].enabled = true;
    // Indexing alone makes an entry with no objects, to see that an empty location is kept as
    // well.
    p.objectStates["attic"];
    p.dialogueQueue = {"d1", "d2"};
    p.ispyTargets = {"key", "cup"};
    p.itemTargets = {"rope"};
    p.searchChanged = false;
    p.comicsPages = {"page1"};
    p.eventHandlers = {{"on_movie_played", "hall.onMovie"}, {"used", ""}};
    p.locationRoots = {{"hall", {"a\\b", "c"}}, {"attic", {}}};
    cLocationRecord rec;
    rec.onClick = "click";
    rec.onInventory = "inv";
    rec.openZoom = "zoom1";
    rec.timerDelay = "3";
    rec.onAnimationEnd = "animEnd";
    rec.onMouseUp = "up";
    rec.onExit = "exit";
    rec.awaitedAnimation = "open";
    rec.musicName = "theme";
    // Set so that the round trip can show it being left out of the stream.
    rec.timerHandler = "not saved";
    p.locations["hall"] = rec;
    p.itemCounts = {{"coin", 3}, {"debt", -2}};
    p.variables["global"]["CurDayName"] = "day2";
    p.variables["hall"]["x"] = "1";
    p.reservedPairs = {{"a", "b"}};
    p.currentLocation = "hall";
    p.hintCharge = 0.75f;
    p.buttonStates = {1, 0, 1, 1};
    p.tasks = {"find key", "open door"};
    p.pendingMovie = "intro.ogv";
    cHintRecord& h = p.AddHint("hall", "door", "attic");
    // The reference is finished with before the next AddHint, so it need not survive a growing
    // list.
    h.AddItem("key", 1);
    h.AddItem("oil", 2);
    p.AddHint("attic", "chest");
    p.minigameName = "jigsaw";
}

TEST(GameProgressStream, FreshStoreHasTheDocumentedBytes)
{
    cGameProgress progress;
    ByteWriter w;
    // Four empty counts, then a 1 because searchChanged is true in a new store.
    w.U32(0).U32(0).U32(0).U32(0).U8(1);
    EXPECT_EQ(Serialize(progress), FreshTail(w).Data());
}

TEST(GameProgressStream, EveryKindOfRecordSurvivesARoundTrip)
{
    cGameProgress saved;
    Fill(saved);
    const std::vector<uint8_t> bytes = Serialize(saved);

    cGameProgress loaded;
    cStrictMemoryStream stream = StreamOf(bytes);
    ASSERT_TRUE(loaded.Deserialize(stream));
    // Reading has to end exactly where writing ended; a field missing from one side would leave
    // bytes over or run short.
    EXPECT_TRUE(stream.AtEnd());

    // The size is checked first because the indexing below would quietly add a location that had
    // not been loaded.
    EXPECT_EQ(loaded.objectStates.size(), 2u);
    const cObjectState& door = loaded.objectStates["hall"]["door"];
    EXPECT_TRUE(door.visible);
    // Fill does not set this flag, so the default of a new state comes back.
    EXPECT_FALSE(door.enabled);
    EXPECT_EQ(door.motion.clip, "swing");
    EXPECT_TRUE(door.motion.playing);
    EXPECT_FLOAT_EQ(door.motion.position, 1.5f);
    EXPECT_EQ(door.model.clip, "idle");
    EXPECT_FALSE(door.model.playing);
    EXPECT_FLOAT_EQ(door.model.position, 0.25f);
    EXPECT_TRUE(loaded.objectStates["hall"]["door\\knob"].enabled);
    EXPECT_TRUE(loaded.objectStates["attic"].empty());
    EXPECT_EQ(loaded.dialogueQueue, saved.dialogueQueue);
    EXPECT_EQ(loaded.ispyTargets, saved.ispyTargets);
    EXPECT_EQ(loaded.itemTargets, saved.itemTargets);
    EXPECT_FALSE(loaded.searchChanged);
    EXPECT_EQ(loaded.comicsPages, saved.comicsPages);
    EXPECT_EQ(loaded.eventHandlers, saved.eventHandlers);
    EXPECT_EQ(loaded.locationRoots, saved.locationRoots);
    const cLocationRecord& rec = loaded.locations["hall"];
    EXPECT_EQ(rec.onClick, "click");
    EXPECT_EQ(rec.onInventory, "inv");
    EXPECT_EQ(rec.openZoom, "zoom1");
    EXPECT_EQ(rec.timerDelay, "3");
    EXPECT_EQ(rec.onAnimationEnd, "animEnd");
    EXPECT_EQ(rec.onMouseUp, "up");
    EXPECT_EQ(rec.onExit, "exit");
    EXPECT_EQ(rec.awaitedAnimation, "open");
    EXPECT_EQ(rec.musicName, "theme");
    EXPECT_EQ(rec.timerHandler, "");
    EXPECT_EQ(loaded.itemCounts, saved.itemCounts);
    EXPECT_EQ(loaded.variables, saved.variables);
    EXPECT_EQ(loaded.reservedPairs, saved.reservedPairs);
    EXPECT_EQ(loaded.currentLocation, "hall");
    EXPECT_FLOAT_EQ(loaded.hintCharge, 0.75f);
    EXPECT_EQ(loaded.buttonStates, saved.buttonStates);
    EXPECT_EQ(loaded.tasks, saved.tasks);
    EXPECT_EQ(loaded.pendingMovie, "intro.ogv");
    ASSERT_EQ(loaded.hints.size(), 2u);
    EXPECT_EQ(loaded.hints[0].target, "attic");
    EXPECT_EQ(loaded.hints[0].GetItemCount(), 2u);
    EXPECT_EQ(loaded.hints[0].items[1].name, "oil");
    EXPECT_EQ(loaded.hints[0].items[1].count, 2);
    EXPECT_EQ(loaded.hints[1].object, "chest");
    EXPECT_EQ(loaded.hints[1].target, "");
    EXPECT_EQ(loaded.minigameName, "jigsaw");

    // The same content writes the same bytes again.
    EXPECT_EQ(Serialize(loaded), bytes);
}

TEST(GameProgressStream, ObjectStatesWriteAZeroReservedWord)
{
    cGameProgress progress;
    // A value in memory that must not reach the stream: the word is written as zero whatever the
    // field holds.
    progress.objectStates["l"]["o"].reserved = 0xdeadbeef;
    ByteWriter w;
    w.U32(1).Name("l").U32(1).Name("o");
    // One object's record: the visible and enabled bytes, then motion and model, both as clip
    // name, playing byte and position, and the reserved word last.
    w.U8(0).U8(0).Name("").U8(0).F32(0).Name("").U8(0).F32(0).U32(0);
    w.U32(0).U32(0).U32(0).U8(1);
    EXPECT_EQ(Serialize(progress), FreshTail(w).Data());
}

TEST(GameProgressStream, HintItemsStopAtTheFirstFreePlace)
{
    cGameProgress progress;
    cHintRecord& h = progress.AddHint("hall", "door");
    h.items[0] = {"a", 2};
    // A count of zero marks a free place, so writing stops here. The item count becomes 1, and "c"
    // is lost although its own count is 5.
    h.items[1] = {"b", 0};
    h.items[2] = {"c", 5};
    std::vector<uint8_t> bytes = Serialize(progress);
    ByteWriter hint;
    hint.U32(1).Name("hall").Name("door").U8(0).U32(1).U32(2).Name("a").Name("");
    // Guards the step back from the end in the next line. Only the tail is compared, as the hints
    // come near the end of the stream.
    ASSERT_GE(bytes.size(), hint.Data().size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - hint.Data().size(), bytes.end()), hint.Data());
}

// A stream whose only location record starts with the given first string.
std::vector<uint8_t> WithLocationRecord(const std::vector<std::string>& strings)
{
    // The items before the location records stay empty, then one record follows for "hall". The
    // caller's strings must match what the reader takes for a record, or all that follows is read
    // out of step.
    ByteWriter w;
    w.U32(0).U32(0).U32(0).U32(0).U8(1).U32(0).U32(0).U32(0);
    w.U32(1).Name("hall");
    for (const std::string& s : strings)
        w.Name(s);
    w.U32(0).U32(0).U32(0).Name("").F32(0).Zeros(4).U32(0).Name("").U32(0).Name("");
    return w.Data();
}

TEST(GameProgressStream, LocationRecordTagOnlyWhenExact)
{
    struct Case {
        std::string first;
        bool tagged;
    };
    // An exact "*20" marks a record with two more strings, the music name and the click handler.
    // Any other first string is itself the click handler. "*200" and "*2" show that neither a
    // prefix nor a partial match counts.
    for (const Case& c : {Case{"*20", true}, Case{"*200", false}, Case{"*2", false}, Case{"", false}}) {
        std::vector<std::string> strings = {c.first};
        if (c.tagged)
            strings.insert(strings.end(), {"music", "click"});
        // The stream's order of fields, with a different word for each. A tagged record thus has 1
        // + 2 + 7 = 10 strings and an untagged one 8.
        strings.insert(strings.end(), {"inv", "delay", "zoom", "exit", "anim", "up", "end"});
        cGameProgress progress;
        cStrictMemoryStream stream = StreamOf(WithLocationRecord(strings));
        ASSERT_TRUE(progress.Deserialize(stream)) << c.first;
        const cLocationRecord& rec = progress.locations["hall"];
        EXPECT_EQ(rec.musicName, c.tagged ? "music" : "") << c.first;
        EXPECT_EQ(rec.onClick, c.tagged ? "click" : c.first) << c.first;
        EXPECT_EQ(rec.onInventory, "inv");
        EXPECT_EQ(rec.timerDelay, "delay");
        EXPECT_EQ(rec.openZoom, "zoom");
        EXPECT_EQ(rec.onExit, "exit");
        EXPECT_EQ(rec.awaitedAnimation, "anim");
        EXPECT_EQ(rec.onMouseUp, "up");
        EXPECT_EQ(rec.onAnimationEnd, "end");
    }
}

TEST(GameProgressStream, HintItemsBeyondEightAreDropped)
{
    ByteWriter w;
    w.U32(0).U32(0).U32(0).U32(0).U8(1);
    for (int i = 6; i <= 12; ++i)
        w.U32(0);
    w.Name("").F32(0).Zeros(4).U32(0).Name("");
    w.U32(1).Name("hall").Name("door").U8(0).U32(10);
    // Counts run from 1 to 10, so no item looks like a free place. Items 0 to 7 are kept; the last
    // two must still be read past to reach the name that ends the stream.
    for (int i = 0; i < 10; ++i)
        w.U32(i + 1).Name("item" + std::to_string(i));
    w.Name("");
    cGameProgress progress;
    cStrictMemoryStream stream = StreamOf(w.Data());
    ASSERT_TRUE(progress.Deserialize(stream));
    ASSERT_EQ(progress.hints.size(), 1u);
    EXPECT_EQ(progress.hints[0].GetItemCount(), 8u);
    EXPECT_EQ(progress.hints[0].items[7].name, "item7");
}

// Every cut of a full stream, and a count that claims more than the stream
// holds, throw and leave the store as it was.
TEST(GameProgressStream, TruncatedOrOversizedStreamIsRefusedAndLeavesTheStore)
{
    cGameProgress saved;
    Fill(saved);
    const std::vector<uint8_t> bytes = Serialize(saved);
    // Runs from an empty stream to one byte short of the whole, so the break falls inside every
    // field in turn.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        cGameProgress loaded;
        loaded.pendingMovie = "before";
        loaded.hints.clear();
        cStrictMemoryStream stream = StreamOf({bytes.begin(), bytes.begin() + cut});
        EXPECT_THROW(loaded.Deserialize(stream), cStreamReadError) << cut;
        // The object states come first in the stream and have been read in full for the later
        // cuts. They must still be absent, so nothing may reach the store until the whole stream
        // has been read.
        EXPECT_TRUE(loaded.objectStates.empty()) << cut;
        EXPECT_TRUE(loaded.hints.empty()) << cut;
        EXPECT_EQ(loaded.pendingMovie, "before") << cut;
    }

    ByteWriter huge;
    // The count of the first item claims over two thousand million entries with no byte behind it,
    // which has to end in a read error.
    huge.U32(0x7fffffff);
    cGameProgress loaded;
    cStrictMemoryStream stream = StreamOf(huge.Data());
    EXPECT_THROW(loaded.Deserialize(stream), cStreamReadError);
}

TEST(GameProgress, ResetKeepsHintsMovieAndMinigame)
{
    cGameProgress progress;
    Fill(progress);
    // Made false so that the reset raising it again can be seen; Fill has done the same for
    // searchChanged.
    progress.tasksChanged = false;
    progress.ResetToDefaults();
    EXPECT_TRUE(progress.objectStates.empty());
    EXPECT_TRUE(progress.tasks.empty());
    EXPECT_TRUE(progress.variables.empty());
    EXPECT_TRUE(progress.eventHandlers.empty());
    EXPECT_EQ(progress.currentLocation, "");
    EXPECT_EQ(progress.hintCharge, 0.0f);
    EXPECT_EQ(progress.buttonStates, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(progress.searchChanged);
    EXPECT_TRUE(progress.tasksChanged);
    EXPECT_EQ(progress.hints.size(), 2u);
    EXPECT_EQ(progress.pendingMovie, "intro.ogv");
    EXPECT_EQ(progress.minigameName, "jigsaw");
}

// One field of the store: copied alone from a filled store into a fresh one,
// and compared between two stores.
struct FieldCase {
    const char* name;
    std::function<void(cGameProgress&, const cGameProgress&)> take;
    std::function<bool(const cGameProgress&, const cGameProgress&)> same;
    // Whether the field is part of the stream. tasksChanged is not, so its case skips the load
    // check.
    bool saved;
};

// The member pointer is a template argument, which lets both functions work without capturing
// anything. The field's type needs assignment and an == operator.
template <auto Member>
FieldCase Field(const char* name, bool saved = true)
{
    return {name, [](cGameProgress& to, const cGameProgress& from) { to.*Member = from.*Member; },
            [](const cGameProgress& a, const cGameProgress& b) { return a.*Member == b.*Member; }, saved};
}

TEST(GameProgress, EveryFieldIsCopiedTakenAndMerged)
{
    cGameProgress filled;
    Fill(filled);
    filled.tasksChanged = false;
    // The load check compares whole location records, and an unsaved handler left in one would
    // make them differ.
    filled.locations["hall"].timerHandler.clear(); // not saved
    using P = cGameProgress;
    const FieldCase cases[] = {
        Field<&P::objectStates>("objectStates"),
        Field<&P::dialogueQueue>("dialogueQueue"),
        Field<&P::ispyTargets>("ispyTargets"),
        Field<&P::tasks>("tasks"),
        Field<&P::itemTargets>("itemTargets"),
        Field<&P::searchChanged>("searchChanged"),
        Field<&P::tasksChanged>("tasksChanged", false),
        Field<&P::pendingMovie>("pendingMovie"),
        Field<&P::comicsPages>("comicsPages"),
        Field<&P::eventHandlers>("eventHandlers"),
        Field<&P::locationRoots>("locationRoots"),
        Field<&P::locations>("locations"),
        Field<&P::itemCounts>("itemCounts"),
        Field<&P::variables>("variables"),
        Field<&P::reservedPairs>("reservedPairs"),
        Field<&P::currentLocation>("currentLocation"),
        Field<&P::hintCharge>("hintCharge"),
        Field<&P::buttonStates>("buttonStates"),
        Field<&P::hints>("hints"),
        Field<&P::minigameName>("minigameName"),
    };
    const cGameProgress fresh;
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        cGameProgress source;
        // The source differs from a fresh store in this one field, so a failure below points to it
        // alone.
        c.take(source, filled);
        // Without this, a field that Fill leaves at its default would pass the checks below
        // without testing anything.
        ASSERT_FALSE(c.same(source, fresh)); // the case sets something

        cGameProgress copy;
        copy.CopyContent(source);
        EXPECT_TRUE(c.same(copy, source)) << "copied";

        if (c.saved) {
            cGameProgress loaded;
            cStrictMemoryStream stream = StreamOf(Serialize(source));
            ASSERT_TRUE(loaded.Deserialize(stream));
            EXPECT_TRUE(c.same(loaded, source)) << "taken from a load";
        }

        // A change from a fresh copy reaches the store; a copy that changed
        // nothing leaves the store's own value.
        cGameProgress merged;
        // The first argument is the state the changes are measured from, the second the changed
        // copy. What differs between them is taken over.
        merged.MergeChanges(fresh, source);
        EXPECT_TRUE(c.same(merged, source)) << "merged";
        cGameProgress kept;
        c.take(kept, filled);
        // Both sides are equal, so there is no change to apply and the filled value must not be
        // overwritten by the fresh one.
        kept.MergeChanges(fresh, fresh);
        EXPECT_TRUE(c.same(kept, source)) << "kept by a merge of no change";
    }
}

TEST(GameProgress, CurrentFollowsLoadSaveAndDestruction)
{
    auto* a = CreateGameProgress();
    auto* b = CreateGameProgress();
    // Loading and saving both make a store the current one. Destroying a store clears the pointer
    // only if it is that store, so deleting a leaves b in place.
    a->OnLoaded();
    EXPECT_EQ(cGameProgress::Current, a);
    b->OnSaved();
    EXPECT_EQ(cGameProgress::Current, b);
    delete a;
    EXPECT_EQ(cGameProgress::Current, b);
    delete b;
    EXPECT_EQ(cGameProgress::Current, nullptr);
}

// ---- hints

struct HintCase {
    // In the three keys an empty string means that the field is not given.
    const char* location;
    const char* object;
    const char* item;
    std::vector<std::string> kept; // objects left, in order
};

TEST(GameProgressHints, RemoveHintsMatchesEveryGivenField)
{
    const HintCase cases[] = {
        {"", "", "key", {}},
        {"", "", "", {}},
        {"hall", "", "", {"c2", "a2"}},
        {"hall", "d1", "", {"d2", "c2", "a2"}},
        {"", "d2", "", {"d1", "c2", "a2"}},
        {"hall", "", "key", {"d2", "c2", "a2"}},
        {"", "c2", "oil", {"d1", "d2", "a2"}},
        {"nowhere", "", "", {"d1", "d2", "c2", "a2"}},
    };
    for (const HintCase& c : cases) {
        // Built anew for each case, since RemoveHints changes the list.
        cGameProgress progress;
        progress.AddHint("hall", "d1").AddItem("key", 1);
        progress.AddHint("hall", "d2");
        progress.AddHint("cellar", "c2").AddItem("oil", 1);
        progress.AddHint("attic", "a2");
        // With neither location nor object given, the list is emptied even if an item is named.
        // Otherwise the given fields must all match: "hall" with "key" removes d1 but leaves d2,
        // which needs no item.
        progress.RemoveHints(c.location, c.object, c.item);
        std::vector<std::string> kept;
        for (const cHintRecord& h : progress.hints)
            kept.push_back(h.object);
        EXPECT_EQ(kept, c.kept) << c.location << "/" << c.object << "/" << c.item;
    }
}

TEST(GameProgressHints, AvailabilityFollowsSavedStatesOfUnshownLocations)
{
    cGameProgress progress;
    // IsAvailable is given no store, so this one is made current first. Being destroyed at the end
    // of the test, it clears the pointer again.
    progress.OnLoaded();
    progress.AddHint("never_shown", "box");
    progress.AddHint("hall", "hidden");
    progress.AddHint("hall", "shown");
    progress.AddHint("hall", "missing");
    progress.AddHint("pantry", "jar").AddItem("spoon", 1); // no inventory: not at hand
    progress.objectStates["hall"]["hidden"] = {false, true, {}, {}, 0};
    progress.objectStates["hall"]["shown"] = {true, true, {}, {}, 0};
    // In order: a location with no saved states counts as available, a saved invisible object does
    // not, a visible one does. An object absent from a location that has states counts as gone,
    // and a hint needing an item fails when the item is not at hand.
    EXPECT_TRUE(progress.hints[0].IsAvailable());
    EXPECT_FALSE(progress.hints[1].IsAvailable());
    EXPECT_TRUE(progress.hints[2].IsAvailable());
    EXPECT_FALSE(progress.hints[3].IsAvailable());
    EXPECT_FALSE(progress.hints[4].IsAvailable());
    EXPECT_FALSE(progress.objectStates.count("never_shown")); // looked up without adding
    // Still two entries, so asking about "missing" did not add one.
    EXPECT_EQ(progress.objectStates["hall"].size(), 2u);
}

TEST(GameProgressHints, DoorHintsNeedSomethingBehindTheDoor)
{
    cGameProgress progress;
    progress.OnLoaded();
    progress.AddHint("hall", "door_attic", "attic");
    progress.AddHint("hall", "door_cellar", "cellar");
    progress.AddHint("cellar", "barrel");
    // The attic has been shown and its only object is gone.
    progress.objectStates["attic"]["other"] = {true, true, {}, {}, 0};
    // No hint lies in the attic, so its door is passed over. The cellar has a hint for the barrel
    // and no saved states, which makes the barrel available and its door worth pointing at.
    const cHintRecord* hint = progress.FindHint("hall");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->object, "door_cellar");
    std::vector<std::string> objects;
    progress.CollectHintObjects("hall", objects);
    EXPECT_EQ(objects, std::vector<std::string>{"door_cellar"});

    // A plain hint comes first.
    progress.AddHint("hall", "vase");
    EXPECT_EQ(progress.FindHint("hall")->object, "vase");
    objects.clear();
    progress.CollectHintObjects("hall", objects);
    // The vase was added last and still leads: plain hints go before doors, whatever the order of
    // adding.
    EXPECT_EQ(objects, (std::vector<std::string>{"vase", "door_cellar"}));
}

TEST(GameProgressHints, DoorsInACircleEndTheSearch)
{
    cGameProgress progress;
    progress.OnLoaded();
    progress.AddHint("a", "to_b", "b");
    progress.AddHint("b", "to_a", "a");
    // From a the search goes through to_b into b and by to_a back to a. It must notice the place
    // already visited and give up, or it would not end.
    EXPECT_EQ(progress.FindHint("a"), nullptr);
    progress.AddHint("b", "thing");
    ASSERT_NE(progress.FindHint("a"), nullptr);
    // Once b holds something to find, the answer for a is the door leading there, not the thing
    // itself.
    EXPECT_EQ(progress.FindHint("a")->object, "to_b");
}

// ---- object states

struct SceneFixture {
    // Builds hall > door > knob and, beside the door, hall > hall_zoom > drawer. Every node is
    // handed its parent on construction.
    SceneFixture()
        : root(cNameId("root"), nullptr), location(new cGameLocation(cNameId("hall"), &root)),
          door(new cSceneObject(cNameId("door"), location)), knob(new cSceneObject(cNameId("knob"), door)),
          zoom(new cGameLocation(cNameId("hall_zoom"), location)), inZoom(new cSceneObject(cNameId("drawer"), zoom))
    {}
    // Members are initialized in the order declared here, so each parent has to stand before its
    // children.
    cSceneObject root;
    cGameLocation* location;
    cSceneObject* door;
    cSceneObject* knob;
    cGameLocation* zoom;
    cSceneObject* inZoom;
};

TEST(GameProgressStates, StoreWalksTheTreeButNotZooms)
{
    SceneFixture scene;
    scene.knob->SetVisible(false);
    scene.door->SetEnabled(false);
    cGameProgress progress;
    // An entry with no object in the scene, to see whether storing clears the old ones.
    progress.objectStates["hall"]["gone"].visible = true;
    progress.StoreLocationState(scene.location);
    const auto& states = progress.objectStates["hall"];
    // The three are gone, door and door\knob. The drawer is missing because the walk does not
    // enter a zoom, and the location itself gets no entry.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states.at("gone").visible); // entries not overwritten stay
    EXPECT_TRUE(states.at("door").visible);
    EXPECT_FALSE(states.at("door").enabled);
    EXPECT_FALSE(states.at("door\\knob").visible);
    EXPECT_TRUE(states.at("door\\knob").enabled);
    EXPECT_EQ(states.at("door").motion.clip, "");
    EXPECT_FALSE(progress.objectStates.count("hall_zoom"));
}

TEST(GameProgressStates, RestoreAppliesFlagsAndSkipsUnknownPaths)
{
    SceneFixture scene;
    cGameProgress progress;
    // Nothing is saved for the hall yet, which is reported as false and not as an error.
    EXPECT_FALSE(progress.RestoreLocationState(scene.location));
    progress.objectStates["hall"]["door\\knob"] = {false, false, {"spin", true, 0.5f}, {}, 0};
    // No object answers to this path. It is passed over, and the restore still returns true for
    // the rest.
    progress.objectStates["hall"]["no\\such"] = {false, false, {}, {}, 0};
    // Cleared beforehand so that finding it set afterwards proves the restore raised it.
    scene.knob->SetFlags(cSceneObject::kVisibilityChanged, false, false);
    EXPECT_TRUE(progress.RestoreLocationState(scene.location));
    EXPECT_FALSE(scene.knob->IsVisible());
    EXPECT_FALSE(scene.knob->IsEnabled());
    EXPECT_TRUE(scene.knob->GetFlags() & cSceneObject::kVisibilityChanged);
    // The door has no entry of its own, so restoring its child leaves it as it was.
    EXPECT_TRUE(scene.door->IsVisible());
}

// A save on one thread while a loader thread stores and restores another
// location: the store's lock keeps them apart.
TEST(GameProgressThread, SaveAndLocationBuildDoNotInterleave)
{
    cGameProgress progress;
    Fill(progress);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        SceneFixture scene; // built and owned by this thread
        for (int i = 0; i < 200; ++i) {
            progress.StoreLocationState(scene.location);
            progress.RestoreLocationState(scene.location);
        }
        done = true;
    });
    size_t saves = 0;
    // Saving goes on until the loader has finished, and for at least ten rounds, so a loader that
    // is done early does not leave the saves untested.
    while (!done || saves < 10) {
        cMemoryStream stream;
        progress.Serialize(stream);
        cGameProgress copy;
        stream.Seek(0, cDataStream::kSeekBegin);
        // The snapshot is read into a separate store, so one written while the states were
        // changing would meet the reader here. That store has no second user and needs no lock
        // against the loader.
        copy.Deserialize(stream);
        ++saves;
    }
    // The check below reads the map directly, without the store's lock, so the loader must have
    // ended first.
    loader.join();
    EXPECT_EQ(progress.objectStates["hall"].count("door\\knob"), 1u);
}

} // namespace
