// The registry of the sixteen minigame types and the ways a minigame opens.

#include "tests/game/mg_fixture.h"

#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/mini_game_start.h"

namespace {

using namespace mg_test;

// The tests compare three views of the same set of types: the table, a registry filled from it and
// the game's own lookup, matched by type id and factory pointer. The later tests open minigames
// over an empty hall, by location id and name, by the game's restart or by the developer start.
// They then read what the start left behind: the current minigame, the hall's zoom, the interface
// and the stored win handler.
TEST(MiniGameRegistry, SixteenTypesInFillingOrderWithTheirMuteValues)
{
    // Written out by hand so that the table is not checked against itself. The vectors compare in
    // order, so a moved row fails as well as a changed mute value: mg_basket must come fourth,
    // with false.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"mg_dragon", true},    {"mg_stone", true},    {"mg_labirint", true}, {"mg_basket", false},
        {"mg_stars", true},     {"mg_elements", true}, {"mg_safe", true},     {"mg_cracknet", false},
        {"mg_triangles", true}, {"mg_fish", false},    {"mg_search", false},  {"mg_picture", false},
        {"mg_alchemy", true},   {"mg_frogs", true},    {"mg_puzzle", false},  {"mg_mirror", false},
    };
    std::vector<std::pair<std::string, bool>> actual;
    for (const cMiniGameType& type : MiniGameTypes()) {
        actual.emplace_back(type.name, type.mute);
        EXPECT_EQ(type.typeId().GetString(), type.name);
        // Compares addresses, not values: each call must return a reference to the same lasting
        // id.
        EXPECT_EQ(&type.typeId(), &type.typeId()) << "one interned id per type";
    }
    EXPECT_EQ(actual, expected);

    MiniGameRegistry registry;
    FillMiniGameRegistry(registry);
    EXPECT_EQ(registry.size(), kMiniGameTypeCount); // the names are distinct
    for (const cMiniGameType& type : MiniGameTypes())
        EXPECT_EQ(registry[type.typeId()], type.factory) << type.name;
}

class MiniGameStart : public MiniGameTest {
protected:
    void SetUp() override
    {
        MiniGameTest::SetUp();
        Scene("hall", "");
        // No row of the table has this name, so it can stand for a minigame made only of a scene.
        Scene("mg_riddle", "");
        Open();
    }
    // Makes a new hall at each call, so a test calls it once and keeps the pointer.
    cRecordingLocation* Hall()
    {
        Gui();
        auto* hall = new cRecordingLocation(cNameId("hall"), nullptr);
        hall->SetParent(mScene->GetRoot());
        return hall;
    }
    // Minigames built over the empty hall report their missing parts.
    cMessageRecorder mMessages;
};

TEST_F(MiniGameStart, TheGameKnowsEveryTypeOfTheTable)
{
    for (const cMiniGameType& type : MiniGameTypes())
        EXPECT_EQ(mGame->FindMinigame(type.typeId()), type.factory) << type.name;
}

TEST_F(MiniGameStart, BuiltMinigamesPassTheirRowsMuteValue)
{
    cRecordingLocation* hall = Hall();
    int built = 0;
    for (const cMiniGameType& type : MiniGameTypes()) {
        cMiniGame* minigame = type.factory(type.typeId(), hall);
        if (!minigame)
            continue; // not in this program yet
        ++built;
        EXPECT_EQ(minigame->IsMute(), type.mute) << type.name;
        EXPECT_EQ(minigame->GetTypeName(), type.name);
        // Gone before the next row is built, so the minigames do not pile up under the hall.
        delete minigame;
    }
    // Null results are skipped above, so without this floor the test would pass with nothing
    // built.
    EXPECT_GE(built, 2);
}

TEST_F(MiniGameStart, HandlerIsStoredEvenForALocationThatIsGone)
{
    // The test relies on no object having this id. The handler must reach the store although no
    // minigame starts.
    StartLocationMinigame(987654, "mg_basket", std::string("hall.on_won"));
    EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], "hall.on_won");
    EXPECT_EQ(cMiniGame::Current, nullptr);

    // Without a handler the stored one stays.
    StartLocationMinigame(987654, "mg_basket", std::nullopt);
    EXPECT_EQ(mStore->eventHandlers["on_minigame_won"], "hall.on_won");
}

TEST_F(MiniGameStart, UnknownNameOpensTheScriptedMinigameZoom)
{
    KeyTexts("mg_riddle", "mg_start", {"about"});
    cRecordingLocation* hall = Hall();
    StartLocationMinigame(hall->GetId(), "mg_riddle", std::nullopt);
    ASSERT_NE(hall->GetZoom(), nullptr);
    EXPECT_EQ(hall->GetZoom()->GetLocationName(), "mg_riddle");
    EXPECT_EQ(hall->GetRecord().openZoom, "mg_riddle");
    EXPECT_TRUE(mGame->IsMouseLocked());
    // The three parts given to KeyTexts, joined by slashes.
    EXPECT_EQ(GameText(), "mg_riddle/mg_start/about");
    EXPECT_TRUE(mGame->IsPanelTextShown());
    EXPECT_EQ(cMiniGame::Current, nullptr);
}

TEST_F(MiniGameStart, TypeNotBuiltYetStartsNothing)
{
    // Unlike the riddle above, this name is registered, so the start must not fall back to opening
    // a zoom.
    mGame->RegisterMinigame(cNameId("mg_unbuilt"), &CreateUnbuiltMinigame);
    cRecordingLocation* hall = Hall();
    // Taken after Hall(), which itself calls Gui(), so that only the start can make a difference.
    const std::string before = GuiState();
    StartLocationMinigame(hall->GetId(), "mg_unbuilt", std::nullopt);
    EXPECT_EQ(cMiniGame::Current, nullptr);
    EXPECT_EQ(hall->GetZoom(), nullptr);
    EXPECT_EQ(GuiState(), before);
    EXPECT_EQ(InterfaceMinigame(), nullptr);
    EXPECT_FALSE(StartDeveloperMinigame("mg_unbuilt"));
    EXPECT_FALSE(StartDeveloperMinigame("no_such_minigame"));
}

TEST_F(MiniGameStart, TheLocationsRestartReopensTheSavedMinigameInTheCurrentLocation)
{
    mGame->RegisterMinigame(cNameId("mg_riddle"), [](cNameId name, cSceneObject* parent) -> cMiniGame* {
        struct cRiddle final : cMiniGame {
            cRiddle(cNameId n, cSceneObject* p) : cMiniGame(n, p, false) {}
        };
        return new cRiddle(name, parent);
    });
    cRecordingLocation* hall = Hall();
    // Only the name is passed; the parent checked below has to come from the game's current
    // location.
    mGame->StartMinigame("mg_riddle");
    ASSERT_NE(cMiniGame::Current, nullptr);
    EXPECT_EQ(cMiniGame::Current->GetParent(), hall);
    EXPECT_EQ(InterfaceMinigame(), cMiniGame::Current);
    delete cMiniGame::Current;
}

} // namespace
