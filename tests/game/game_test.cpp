/*
 * Checks the game object in three settings: with locations and a closing step that merely record
 * their calls, through its start modes, and while a save fails. GameObject tests put state into
 * mProgress or the location tree, call the game or let it update, and read back what was recorded.
 * GameStart and SaveFailureBox tests go through the profile manager and the save files, in a user
 * folder emptied for each test. Where a start or menu loads a scene, the test flushes the scene's
 * queue in a bounded loop until loading ends, so one load does not run into the next check.
 */
#include "sources/game.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/resource_kinds.h"
#include "game_scene/source/scene_loader_base.h"
#include "game_scene/source/window.h"
#include "platform/os/system.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/texts_resource.h"
#include "sources/location/game_location.h"
#include "sources/game_progress.h"
#include "sources/minigames/mini_game.h"
#include "tests/basic/temp_folder.h"
#include "tests/game/game_lists_scope.h"
#include "tests/game/message_recorder.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The per-user folder of the settings and profiles, fresh for each test.
std::string FreshUserFolder()
{
    // The process id and the test's name make the folder unique, so test processes running side by
    // side do not share saves.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("cf_game_test_" + std::to_string(platform::CurrentProcessId()) + "_" +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off may have left files under the same name; they would look like existing
    // profiles.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The folder is set with a closing slash but returned without one, so callers add their own
    // separator.
    SetUserDataFolder(root.string() + "/");
    return root.string();
}

// Records the script calls a location receives.
class RecordingLocation : public cGameLocation {
public:
    using cGameLocation::cGameLocation;
    // Nothing is run: the call is kept as text, so "onMovie" with argument 3 becomes "onMovie(3)"
    // and can be compared as a string.
    void CallFunction(const std::string& function, int32_t argument) override
    {
        calls.push_back(function + "(" + std::to_string(argument) + ")");
    }
    void RestoreHiddenObjects() override { ++restored; }
    std::vector<std::string> calls;
    int restored = 0;
};

// Replaces the closing step with a record of it. The location is neither closed nor deleted, so a
// test can go on using it, and the two lists match by index: closeEvents[i] belongs to closed[i].
class RecordingGame : public cGame {
public:
    std::vector<cGameLocation*> closed;
    std::vector<std::string> closeEvents;

protected:
    void CloseLocation(cGameLocation* location, const std::string& event) override
    {
        closed.push_back(location);
        closeEvents.push_back(event);
    }
};

// Members are built in the order written and destroyed in reverse. The user folder is therefore
// set before the progress and the game exist, and mRoot goes while mGame, whose map the locations
// enter and leave, is still there.
class GameObject : public ::testing::Test {
protected:
    // The body runs after the members are built, so OnLoaded is called with the game already in
    // place.
    GameObject() { mProgress.OnLoaded(); }

    location_test::GameListsScope mLists; // the game opens them
    std::string mFolder = FreshUserFolder();
    cGameProgress mProgress;
    RecordingGame mGame;
    cSceneObject mRoot{cNameId("test_root"), nullptr};
};

TEST_F(GameObject, ReferenceFollowsTheGameObject)
{
    EXPECT_EQ(cGame::GetGame(), &mGame);
}

TEST_F(GameObject, UpdateAlwaysReturnsTrueAndRaisesTheFlyFlag)
{
    for (int frame = 0; frame < 3; ++frame) {
        // Lowered before each update, so that every one of the three frames has to raise it anew.
        mGame.SetFlyEnabled(false);
        EXPECT_TRUE(mGame.Update(0.1f));
        EXPECT_TRUE(mGame.IsFlyEnabled());
    }
    mGame.Idle(0.0f);
}

TEST_F(GameObject, LocationsEnterAndLeaveTheMap)
{
    auto* hall = new RecordingLocation(cNameId("hall"), &mRoot);
    auto* cellar = new RecordingLocation(cNameId("cellar"), &mRoot);
    // A location can be looked up by name or by id; the ids must differ for the second way to tell
    // them apart.
    EXPECT_NE(hall->GetId(), cellar->GetId());
    EXPECT_EQ(mGame.FindLocation("cellar"), cellar);
    EXPECT_EQ(mGame.FindLocation(hall->GetId()), hall);
    EXPECT_EQ(mGame.FindLocation("attic"), nullptr);
    mGame.SetCurrentLocation(hall);
    // Deleting the location is enough: it leaves the map, and the game's current location, which
    // pointed to it, becomes null.
    delete hall;
    EXPECT_EQ(mGame.FindLocation("hall"), nullptr);
    EXPECT_EQ(mGame.GetCurrentLocation(), nullptr);
}

TEST_F(GameObject, EventHandlersRunOnceInEveryLocationOfTheName)
{
    auto* hall1 = new RecordingLocation(cNameId("hall"), &mRoot);
    auto* other = new RecordingLocation(cNameId("cellar"), &mRoot);
    auto* hall2 = new RecordingLocation(cNameId("hall"), &mRoot);
    // The text before the dot is the location's name and the text after it the function. Both
    // halls match, and each is called with its own id as the argument.
    mProgress.eventHandlers["on_movie_played"] = "hall.onMovie";
    mProgress.eventHandlers["bare"] = "cellar";

    mGame.RaiseEvent("on_movie_played");
    EXPECT_EQ(hall1->calls, std::vector<std::string>{"onMovie(" + std::to_string(hall1->GetId()) + ")"});
    EXPECT_EQ(hall2->calls, std::vector<std::string>{"onMovie(" + std::to_string(hall2->GetId()) + ")"});
    EXPECT_TRUE(other->calls.empty());
    // Looking up a missing entry also gives an empty string, so this holds whether the handler is
    // emptied or erased.
    EXPECT_EQ(mProgress.eventHandlers["on_movie_played"], "");

    mGame.RaiseEvent("on_movie_played"); // used up
    mGame.RaiseEvent("never_stored");
    EXPECT_EQ(hall1->calls.size(), 1u);

    // Without a dot the whole text is both the location and the function.
    mGame.RaiseEvent("bare");
    EXPECT_EQ(other->calls, std::vector<std::string>{"cellar(" + std::to_string(other->GetId()) + ")"});

    // The event's own name has a dot, which must not be split, and no location is called
    // "nowhere". The handler is used up all the same.
    mProgress.eventHandlers["nobody.here"] = "nowhere.fn";
    mGame.RaiseEvent("nobody.here");
    EXPECT_EQ(mProgress.eventHandlers["nobody.here"], "");
}

TEST_F(GameObject, DialogueEndRestoresTheCurrentLocation)
{
    auto* hall = new RecordingLocation(cNameId("hall"), &mRoot);
    // This event needs no stored handler. With no current location it does nothing, even though
    // the hall is in the map.
    mGame.RaiseEvent("on_dialog_end");
    EXPECT_EQ(hall->restored, 0);
    mGame.SetCurrentLocation(hall);
    mGame.RaiseEvent("on_dialog_end");
    EXPECT_EQ(hall->restored, 1);
}

TEST_F(GameObject, DeferredCloseActsOnlyOnTheInnermostZoom)
{
    auto* hall = new RecordingLocation(cNameId("hall"), &mRoot);
    auto* zoom = new RecordingLocation(cNameId("hall_zoom"), hall);
    // The chain from the current location through its open zoom is what makes the zoom the
    // innermost one.
    hall->SetOpenZoom(zoom);
    mGame.SetCurrentLocation(hall);

    mGame.QueueClose(hall, "on_close", 0); // not the innermost: dropped
    mGame.Update(0.0f);
    EXPECT_FALSE(mGame.IsClosePending());
    EXPECT_TRUE(mGame.closed.empty());

    // With a delay of 0 the close is due at the next update, even one in which no time passes.
    mGame.QueueClose(zoom, "on_close", 0);
    mGame.Update(0.0f);
    EXPECT_FALSE(mGame.IsClosePending());
    ASSERT_EQ(mGame.closed.size(), 1u);
    EXPECT_EQ(mGame.closed[0], zoom);
    EXPECT_EQ(mGame.closeEvents[0], "on_close");

    // A delay long enough that the close is still waiting after the update, so the deletion
    // happens while it is pending.
    mGame.QueueClose(zoom, "later", 60000);
    mGame.Update(0.0f);
    EXPECT_TRUE(mGame.IsClosePending());
    delete zoom; // a closed zoom no longer waits
    EXPECT_FALSE(mGame.IsClosePending());
}

TEST_F(GameObject, ClickPenaltyLastsEightSeconds)
{
    EXPECT_FALSE(mGame.IsCursorFrozen());
    mGame.Update(1.0f);
    // -1 stands for no penalty. An update leaves it there, so time passing before a penalty does
    // not count towards one.
    EXPECT_EQ(mGame.GetPenaltyElapsed(), -1.0f);
    mGame.FreezeCursor();
    EXPECT_FALSE(mGame.IsCursorFrozen()); // 0 is not above 0
    // The clock starts at 0 and gains 1 with each update, so it reads 1 to 7 in this loop and the
    // cursor stays frozen.
    for (int i = 0; i < 7; ++i) {
        mGame.Update(1.0f);
        EXPECT_TRUE(mGame.IsCursorFrozen()) << i;
    }
    // The eighth second reaches the limit: the penalty ends and the clock returns to -1, ready for
    // the next one.
    mGame.Update(1.0f);
    EXPECT_FALSE(mGame.IsCursorFrozen());
    EXPECT_EQ(mGame.GetPenaltyElapsed(), -1.0f);
}

TEST_F(GameObject, SaveWithACurrentLocationStoresItAndItsZooms)
{
    auto* hall = new RecordingLocation(cNameId("hall"), &mRoot);
    new cSceneObject(cNameId("vase"), hall);
    auto* zoom = new RecordingLocation(cNameId("hall_zoom"), hall);
    new cSceneObject(cNameId("drawer"), zoom);
    hall->SetOpenZoom(zoom);
    mGame.SetCurrentLocation(hall);
    cMemoryStream stream;
    // Nothing has stored any states so far. Serializing has to fetch them from the game's current
    // location and its open zoom before it writes.
    mProgress.Serialize(stream);
    EXPECT_EQ(mProgress.objectStates["hall"].count("vase"), 1u);
    EXPECT_EQ(mProgress.objectStates["hall_zoom"].count("drawer"), 1u);
    // The zoom is a child of the hall, yet it must not be stored as one of the hall's objects; the
    // vase is the single entry.
    EXPECT_EQ(mProgress.objectStates["hall"].size(), 1u);
}

TEST_F(GameObject, AMovieWithoutItsClipEndsAndRaisesItsEvent)
{
    auto* hall = new RecordingLocation(cNameId("hall"), &mRoot);
    mGame.SetCurrentLocation(hall);
    mProgress.pendingMovie = "intro";
    mProgress.eventHandlers["on_movie_played"] = "hall.afterMovie";
    cWindow* movie = mGame.GetMovieWindow();
    ASSERT_NE(movie, nullptr);
    mGame.PlayMovie("intro");
    EXPECT_TRUE(movie->IsVisible());
    // The end may take a few updates to come through, so up to four frames are allowed and the
    // loop stops once the window is hidden.
    for (int frame = 0; frame < 4 && movie->IsVisible(); ++frame)
        mGame.Update(0.02f);
    EXPECT_FALSE(movie->IsShown());
    EXPECT_EQ(mProgress.pendingMovie, "");
    // One call means the stored handler ran once, although several updates may have passed.
    EXPECT_EQ(hall->calls.size(), 1u);
    EXPECT_TRUE(hall->IsVisible());
}

TEST_F(GameObject, ShutdownDeletesTheCurrentLocation)
{
    auto* hall = new RecordingLocation(cNameId("hall"), &mRoot);
    mGame.SetCurrentLocation(hall);
    mGame.Shutdown();
    // The hall pointer is dangling from here on, so the checks go through the game, its map and
    // the root.
    EXPECT_EQ(mGame.GetCurrentLocation(), nullptr);
    EXPECT_EQ(mGame.FindLocation("hall"), nullptr);
    EXPECT_EQ(mRoot.GetChildList().GetCount(), 0u);
}

TEST_F(GameObject, ProfileNamedQofbandixIsNotSavedAtExit)
{
    cGameProgress other;
    // The match is on the whole name: with the closing asterisk missing, as in the second case,
    // the profile is saved like another.
    other.SetProfileName(u"*qofbandix*");
    EXPECT_FALSE(cGame::IsSavedAtExit(other));
    other.SetProfileName(u"*qofbandix");
    EXPECT_TRUE(cGame::IsSavedAtExit(other));
}

// Start modes on the game object itself.
class GameStart : public ::testing::Test {
protected:
    location_test::GameListsScope mLists; // the game opens them
    std::string mFolder = FreshUserFolder();
    // Unlike GameObject there is no progress member, so a test begins without a current progress
    // and gets one from the profile manager.
    cGame mGame;
};

// A minigame with no behaviour of its own, so what the test sees comes from the way the game
// starts it.
class cStartProbe final : public cMiniGame {
public:
    cStartProbe(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false) {}
};

// The minigame made last by MakeTestMinigame. Null means the factory has not been called, so the
// test must set it back after deleting the object.
cMiniGame* gMade = nullptr;
cMiniGame* MakeTestMinigame(cNameId name, cSceneObject* parent)
{
    return gMade = new cStartProbe(name, parent);
}

TEST_F(GameStart, MinigameModeShowsTheRegisteredTypeOnly)
{
    EXPECT_FALSE(mGame.Start({"-minigame", "frogs"})); // unknown: refused, nothing starts
    EXPECT_TRUE(mGame.IsStartRefused());
    EXPECT_EQ(gMade, nullptr);
    mGame.RegisterMinigame(cNameId("frogs"), &MakeTestMinigame);
    EXPECT_TRUE(mGame.Start({"-minigame", "frogs"}));
    // A start that succeeds also clears the refusal left by the one before.
    EXPECT_FALSE(mGame.IsStartRefused());
    ASSERT_NE(gMade, nullptr);
    EXPECT_TRUE(gMade->IsVisible());
    EXPECT_EQ(gMade->GetParent(), cGameScene::GetInstance()->GetCamera());
    EXPECT_FALSE(mGame.IsPlaying());
    // Deleted while the game and the camera, its parent, still exist.
    delete gMade;
    gMade = nullptr;
}

TEST_F(GameStart, FormWithoutADescriptionStartsNothing)
{
    // The count is compared afterwards, so a form window left behind by the refused start would
    // show.
    const size_t before = cGameScene::GetInstance()->GetCamera()->GetChildList().GetCount();
    // The "-play" option must not take over when the form is refused: the whole start fails and
    // the game is not playing.
    EXPECT_FALSE(mGame.Start({"-form", "no_such_form", "-play", "x"}));
    EXPECT_TRUE(mGame.IsStartRefused());
    EXPECT_EQ(cGameScene::GetInstance()->GetCamera()->GetChildList().GetCount(), before);
    EXPECT_FALSE(mGame.IsPlaying());
}

TEST_F(GameStart, LocationModeCreatesPlayerOrResetsTheCurrentProgress)
{
    // A misspelt location is refused before anything of the progress changes.
    EXPECT_FALSE(mGame.Start({"-location", "hall"}));
    EXPECT_TRUE(mGame.IsStartRefused());
    EXPECT_FALSE(mGame.IsPlaying());
    EXPECT_EQ(cGameProgress::Current, nullptr);
    // The content's locations: a script each is enough.
    TempFolder content;
    WriteFileAt(content.Path() / "hall.lua", "");
    WriteFileAt(content.Path() / "cellar.lua", "");
    ASSERT_TRUE(cResourceManager::Acquire()->AddContainer(content.Path().string()));
    // Declared after the folder, so it is destroyed before it: the container is removed while its
    // files still exist, also when an assertion ends the test early.
    struct Remove {
        std::string path;
        ~Remove() { cResourceManager::Acquire()->RemoveContainer(path); }
    } remove{content.Path().string()};

    // The value after "-debug" is kept as text in the "global" variables, which is why it is
    // compared with "7" below.
    EXPECT_TRUE(mGame.Start({"-location", "hall", "-debug", "7"}));
    EXPECT_TRUE(mGame.IsPlaying());
    cGameProgress* progress = cGameProgress::Current;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetProfileName(), u"Player");
    EXPECT_EQ(progress->currentLocation, "hall");
    EXPECT_EQ(progress->variables["global"]["debug"], "7");

    // A mark on the progress: the second start must keep this object and its profile but empty its
    // contents, including the debug variable of the first start.
    progress->tasks = {"old task"};
    EXPECT_TRUE(mGame.Start({"-location", "cellar"}));
    EXPECT_EQ(cGameProgress::Current, progress);
    EXPECT_TRUE(progress->tasks.empty());
    EXPECT_EQ(progress->currentLocation, "cellar");
    EXPECT_FALSE(progress->variables["global"].count("debug"));
    EXPECT_EQ(cProfileManager::GetInstance()->GetProfiles().size(), 1u);
}

TEST_F(GameStart, LoadGoesOnFromASaveAndOpensTheMainMenuForADamagedOrMissingOne)
{
    cProfileManager* profiles = cProfileManager::GetInstance();
    // A player whose save names the hall; its bytes, whole.
    const auto saveAnna = [&](const std::string& location) {
        // An empty slot name means there is no such player yet, so repeated calls reuse one
        // profile instead of adding another.
        if (profiles->SlotFileOf(u"Anna").empty())
            profiles->CreateProfile(u"Anna");
        profiles->SelectProfile(u"Anna");
        cGameProgress::Current->currentLocation = location;
        EXPECT_TRUE(cGameProgress::Current->Save());
        return mFolder + "/quillbox/Copperfen_Manor/" + profiles->SlotFileOf(u"Anna");
    };
    const std::string whole = ReadWholeFile(saveAnna("hall"));
    // Makes sure that half of the save is neither empty nor as long as the whole.
    ASSERT_GT(whole.size(), 8u);

    // The length says how much of the whole save is written back, and npos leaves the file as just
    // saved. A save of 400 bytes would be cut to 200. The playing case comes first because it
    // expects no menu, and the later cases leave one loading or visible.
    const struct {
        const char* what;
        std::string location;
        size_t length;
        bool playing;
    } cases[] = {
        {"a whole save", "hall", whole.size(), true},
        {"a cut save", "hall", whole.size() / 2, false},
        {"a save with no location yet", "", std::string::npos, false},
    };
    for (const auto& c : cases) {
        const std::string slot = saveAnna(c.location);
        if (c.length != std::string::npos)
            WriteWholeFile(slot, whole.substr(0, c.length));
        profiles->GetCurrentData()->Load(); // a cut one is reset, as at a start
        EXPECT_TRUE(mGame.Start({"-load"})) << c.what;
        EXPECT_EQ(mGame.IsPlaying(), c.playing) << c.what;
        // Not playing, the main menu is on its way: no black screen.
        EXPECT_EQ(cSceneLoaderBase::IsLoading() || mGame.GetMainMenuLink().IsVisible(), !c.playing) << c.what;
        // Waits for the menu's load to end before the next case. The limit of 2000 turns keeps a
        // load that hangs from holding up the test for good.
        for (int i = 0; i < 2000 && cSceneLoaderBase::IsLoading(); ++i) {
            cGameScene::GetInstance()->FlushQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// The main menu from a game in play writes the save; the menu reached
// from the logos, with no game played, writes nothing.
TEST_F(GameStart, LeavingAGameForTheMainMenuSavesIt)
{
    cProfileManager* profiles = cProfileManager::GetInstance();
    ASSERT_TRUE(profiles->CreateProfile(u"Anna"));
    const std::string slot = mFolder + "/quillbox/Copperfen_Manor/" + profiles->SlotFileOf(u"Anna");
    // Each menu's load ends before the next: a second one still loading
    // would leave the first window in the scene, no longer linked, after
    // the game is gone.
    const auto finishLoads = [] {
        for (int i = 0; i < 2000 && cSceneLoaderBase::IsLoading(); ++i) {
            cGameScene::GetInstance()->FlushQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // The game is not playing yet. Creating the profile wrote no file, so one found now would have
    // come from this call.
    mGame.GoToMainMenu();
    EXPECT_FALSE(std::filesystem::exists(slot));
    finishLoads();

    // Creating the profile also made it the current one, so the location can be set directly.
    cGameProgress::Current->currentLocation = "library";
    mGame.SetPlaying(true);
    mGame.GoToMainMenu();
    // The location's name stands in the save as plain text, so a search through the bytes is
    // enough.
    EXPECT_NE(ReadWholeFile(slot).find("library"), std::string::npos);
    finishLoads();
}

TEST_F(GameStart, ASaveThatCannotBeWrittenIsToldOnceWithTheSystemsReason)
{
    // Takes the message boxes in place of the screen; declared first, so it is in place before a
    // save can fail.
    cMessageRecorder boxes;
    cProfileManager* profiles = cProfileManager::GetInstance();
    ASSERT_TRUE(profiles->CreateProfile(u"Anna"));
    cGameProgress* progress = cGameProgress::Current;
    ASSERT_TRUE(progress->Save());
    const std::filesystem::path slot = std::filesystem::path(mFolder) / "quillbox" / "Copperfen_Manor" / "slot0.slot";
    const std::string before = ReadWholeFile(slot.string());
    // A folder in the way: as full or read-only, the file cannot be replaced.
    std::filesystem::remove(slot);
    // The folder inside keeps the blocking folder from being empty, so it cannot simply be deleted
    // to make room for the file.
    std::filesystem::create_directories(slot / "inside");
    progress->currentLocation = "hall";
    EXPECT_FALSE(cGame::SaveStore(*progress));
    const std::string reason = progress->GetSaveError();
    EXPECT_FALSE(reason.empty());
    // Two more failures, one by the other way of saving: each fails again, but neither may add a
    // second box.
    cGame::SaveProgress();
    EXPECT_FALSE(cGame::SaveStore(*progress));
    EXPECT_EQ(boxes.messages.size(), 1u) << "once a session";
    for (const std::string& box : boxes.messages)
        EXPECT_NE(box.find(reason), std::string::npos) << box;
    // The game goes on; once the way is free the next save writes.
    std::filesystem::remove_all(slot);
    // The first save that succeeds also clears the stored reason, so an old error is not taken for
    // a new one.
    EXPECT_TRUE(cGame::SaveStore(*progress));
    EXPECT_TRUE(progress->GetSaveError().empty());
    // The location was set to "hall" after the first save, so the bytes must differ if this one
    // was really written.
    EXPECT_NE(ReadWholeFile(slot.string()), before);
}

// The texts of the box a failed save shows.
constexpr const char* kBoxKeys[] = {"save_failed_title", "save_failed_message1", "save_failed_message2"};

// The rows of the box's keys in the content's text table of that language
// pack, read with the pack's list opened alone.
std::vector<cTextItem> SaveFailureTexts(const std::string& pack)
{
    const std::string path = std::string(CF_CONTENT_DIR) + "/" + pack;
    location_test::GameListsScope aside({path});
    // No game is made here, so the resource kinds needed to read the table are registered by hand.
    RegisterResourceKinds();
    EXPECT_TRUE(cResourceManager::Acquire()->AddContainer(path)) << path;
    // The rows are copied out because the pack's list is closed when the function returns. Without
    // a table the result is empty, which the caller's assertions report.
    std::vector<cTextItem> rows;
    if (cResourceHandle<cTextsResource> texts("texts"); texts)
        for (const cTextItem& row : texts->GetItems())
            if (row.item.GetString().rfind("save_failed_", 0) == 0)
                rows.push_back(row);
    return rows;
}

// Points into the rows passed in, so the result is valid as long as that vector lives unchanged;
// null means the key is not there.
const std::u16string* RowText(const std::vector<cTextItem>& rows, const char* key)
{
    for (const cTextItem& row : rows)
        if (row.item.GetString() == key)
            return &row.text;
    return nullptr;
}

// A game whose text table holds the rows, and a save it cannot write.
class SaveFailureBox : public ::testing::Test {
protected:
    // "caption|text" of each box the failed save shows; the system's reason
    // for the failure goes to `reason`.
    std::vector<std::string> BoxesOfAFailedSave(const std::vector<cTextItem>& rows, std::string& reason)
    {
        // A user folder of its own, so each game starts with no player.
        const std::string folder = mFolder + "/" + std::to_string(mGames++);
        std::filesystem::create_directories(folder);
        SetUserDataFolder(folder + "/");
        // A key the rows lack is emptied: an earlier test's game may have
        // left the content's English table behind.
        cTextManager* table = cTextManager::GetInstance();
        // The text table is shared by the whole process, so what the three keys held is kept and
        // put back at the end.
        std::vector<std::u16string> before;
        for (const char* name : kBoxKeys) {
            const cTextKey key(name);
            before.push_back(table->GetText(key));
            const std::u16string* text = RowText(rows, name);
            // An empty text counts as a missing one, which is how a row left out makes the game
            // fall back to English.
            table->AddText(key.section, key.group, key.key, text ? *text : u"");
        }
        cMessageRecorder boxes;
        {
            // Each call makes its own game because a failed save is told once a session: a second
            // failure in the same game would show no box.
            cGame game;
            cProfileManager* profiles = cProfileManager::GetInstance();
            EXPECT_TRUE(profiles->CreateProfile(u"Anna"));
            cGameProgress* progress = cGameProgress::Current;
            // An ASSERT cannot be used in a function that returns a value, so a missing progress
            // is guarded against here and the failed EXPECT above reports it.
            if (progress) {
                // A folder in the way: as full or read-only, the file cannot
                // be replaced.
                const std::filesystem::path slot =
                    std::filesystem::path(folder) / "quillbox" / "Copperfen_Manor" / profiles->SlotFileOf(u"Anna");
                std::filesystem::remove(slot);
                std::filesystem::create_directories(slot / "inside");
                EXPECT_FALSE(cGame::SaveStore(*progress));
                reason = progress->GetSaveError();
                // Cleared before the game ends, so that a save made while it closes finds the way
                // free.
                std::filesystem::remove_all(slot);
            }
        }
        // Done after the inner block, when the game that used the changed texts is gone.
        for (size_t i = 0; i < std::size(kBoxKeys); ++i) {
            const cTextKey key(kBoxKeys[i]);
            table->AddText(key.section, key.group, key.key, before[i]);
        }
        SetUserDataFolder(mFolder + "/");
        return boxes.messages;
    }

    location_test::GameListsScope mLists; // the game opens them
    std::string mFolder = FreshUserFolder();
    // Numbers the user folders, so successive calls in one test get "0", "1" and so on, none with
    // an earlier call's player.
    int mGames = 0;
};

// The player reads the box in the language of the game, with the system's
// reason as the system gave it; where the table lacks the texts, in English.
TEST_F(SaveFailureBox, ReadsTheLanguagesTextsAndEnglishWhereTheTableHasNone)
{
    const std::vector<cTextItem> german = SaveFailureTexts("lang_pack.de");
    const std::vector<cTextItem> english = SaveFailureTexts("lang_pack");
    // The lines below dereference RowText, so a key missing from either language has to stop the
    // test here.
    for (const char* key : kBoxKeys)
        for (const auto* rows : {&german, &english})
            ASSERT_NE(RowText(*rows, key), nullptr) << key << (rows == &german ? " in German" : " in English");
    const std::string germanTitle = WideToUtf8(*RowText(german, "save_failed_title"));
    const std::string germanBefore = WideToUtf8(*RowText(german, "save_failed_message1"));
    const std::string germanAfter = WideToUtf8(*RowText(german, "save_failed_message2"));
    EXPECT_NE(germanTitle, "The game could not be saved") << "not translated";

    // The German rows minus those whose key begins with the prefix: "save_failed_" removes the
    // three, "save_failed_message2" just the last.
    const auto without = [&](const std::string& prefix) {
        std::vector<cTextItem> rows;
        for (const cTextItem& row : german)
            if (row.item.GetString().rfind(prefix, 0) != 0)
                rows.push_back(row);
        return rows;
    };
    const std::string englishTitle = "The game could not be saved";
    const std::string englishBefore = "Your progress could not be saved (";
    const std::string englishAfter = "). The last save is kept and the game goes on.";
    // The title is chosen by itself but the two halves of the message as a pair. In the last case
    // the German title stays, while the first half turns English although its German text is
    // there.
    const struct {
        const char* what;
        std::vector<cTextItem> rows;
        std::string title, before, after;
    } cases[] = {
        {"German", german, germanTitle, germanBefore, germanAfter},
        {"English", english, englishTitle, englishBefore, englishAfter},
        {"German lacking the texts", without("save_failed_"), englishTitle, englishBefore, englishAfter},
        // No sentence half German, half English.
        {"German lacking the second half", without("save_failed_message2"), germanTitle, englishBefore, englishAfter},
    };
    for (const auto& c : cases) {
        std::string reason;
        const std::vector<std::string> boxes = BoxesOfAFailedSave(c.rows, reason);
        EXPECT_FALSE(reason.empty()) << c.what;
        // The box is expected whole, as "title|before + reason + after", so for English it reads
        // "Your progress could not be saved (" followed by the reason and the rest. Comparing the
        // lists also checks that exactly one box was shown.
        EXPECT_EQ(boxes, std::vector<std::string>{c.title + "|" + c.before + reason + c.after}) << c.what;
    }
}

} // namespace
