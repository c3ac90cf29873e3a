/*
 * Plays small dialogues through cDialogueManager and checks the line shown, the clips of the
 * speaker windows and the on_dialog_end event. The manager works from the store's dialogueQueue:
 * one update opens the speakers' windows, a later one shows the first line, and each click moves
 * on by a line. After the last line the dialogue leaves the queue, the windows play "move_out",
 * and when their clips have ended the event is raised and the next dialogue's windows open. The
 * tests therefore depend on the exact number of Update calls, and recorders have to be attached
 * again for each new set of windows.
 */
#include "game_windows_fixture.h"

#include "basic/source/win32/memory_stream.h"
#include "sources/dialogue/dialogue_manager.h"
#include "tests/game_scene/scene_test_util.h"
#include "tests/resource_man/resource_test_support.h"

#include <map>
#include <memory>

using namespace windows_test;

namespace {

// Two speakers, "ann" (also written "Ann") and "bob", each a window with a
// "message" part; "carl" has no description.
const char* const kDialogues = R"(<dialog>
  <place name="room">
    <talk name="intro">
      <line name="Ann" text="Hello"/>
      <line name="bob" text="Hi"/>
      <line name="ann" text="Bye"/>
    </talk>
    <talk name="second">
      <line name="bob" text="Again"/>
    </talk>
    <talk name="unheard">
      <line name="carl" text="Hello?"/>
      <line name="Dave" text="Anyone?"/>
      <line name="carl" text="No."/>
    </talk>
    <talk name="lost">
      <line name="carl" text="Nobody hears me"/>
      <line name="ann" text="Did someone speak?"/>
    </talk>
  </place>
  <place name="cellar">
    <talk name="dark"><line name="bob" text="Dark here"/></talk>
  </place>
  <place name="room">
    <talk name="second"><line name="ann" text="Once more"/></talk>
  </place>
</dialog>)";

class DialogueManagerTest : public GameWindowsTest {
protected:
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        // The dialogues, speaker scenes and room are all written before Open and before the player
        // is made at the end of SetUp.
        Write("dialog.xml", kDialogues);
        for (const char* speaker : {"ann", "bob"})
            Scene(speaker, "<object name=\"frame\"><object name=\"text\" marker=\"message\"/></object>");
        Scene("room", "<object name=\"chair\"/>");
        Write("room.lua", kCountingScript);
        Open();
        mLocation = Build("room");
        mStore->currentLocation = "room";
        // Raising the event uses up its handler, so a test that expects a second "done;" has to
        // store it again.
        mStore->eventHandlers["on_dialog_end"] = "room.done";
        mPlayer = std::make_unique<cDialogueManager>();
    }
    void TearDown() override
    {
        // The player goes first, while the game and the scene its windows live in still exist.
        mPlayer.reset();
        GameWindowsTest::TearDown();
    }

    // The speaker windows get a recording controller each, so their clips
    // can be seen and held.
    void Record()
    {
        // This covers the windows open at this moment, so it has to follow the update that opens
        // them and be repeated for the next dialogue.
        for (const auto& [speaker, window] : mPlayer->GetSpeakerWindows()) {
            mRecorders[speaker] = std::make_unique<cRecordingController>();
            window->GetControllers().Add(mRecorders[speaker].get());
        }
    }
    std::string Message(const char* speaker)
    {
        // at() throws for a speaker without a window, so reading a message also demands that the
        // window is open.
        cWindow* window = mPlayer->GetSpeakerWindows().at(speaker);
        return window->FindByMarker("message")->GetProperties().GetString(cNameId("text"));
    }
    // A press offered to the player, then its update.
    void Click()
    {
        // OnClick takes note of the press while it is fresh; the line changes in the Update that
        // follows. The 0 is just the value PressAt's callback has to return.
        PressAt(10, 10, [&] {
            mPlayer->OnClick();
            return 0;
        });
        mPlayer->Update(0.016f);
    }
    // Lets every recorded clip end.
    void Finish()
    {
        // State 0 stands for no clip running. The manager waits for this before it shows a line in
        // a window moving in or closes windows moving out.
        for (auto& [speaker, recorder] : mRecorders)
            recorder->state = 0;
    }
    std::string Events() { return Trace(mLocation); }

    cGameLocation* mLocation = nullptr;
    std::unique_ptr<cDialogueManager> mPlayer;
    std::map<std::string, std::unique_ptr<cRecordingController>> mRecorders;
};

} // namespace

TEST_F(DialogueManagerTest, DialoguesAreKnownUnderTheirLocationOnlyAndRepeatedOnesJoin)
{
    EXPECT_TRUE(mPlayer->HasDialogue("room", "intro"));
    EXPECT_FALSE(mPlayer->HasDialogue("room", "dark"));
    EXPECT_TRUE(mPlayer->HasDialogue("cellar", "dark"));
    EXPECT_FALSE(mPlayer->HasDialogue("attic", "intro"));
    // "second" appears in two places named "room". Its lines are joined in file order, bob's first
    // and then ann's.
    const auto& second = mPlayer->GetDialogues().at("room").at("second");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].speaker, "ann");
    EXPECT_EQ(mPlayer->GetDialogues().at("room").at("intro")[0].speaker, "ann") << "speakers are lower-cased";
}

TEST_F(DialogueManagerTest, LinesShowOnePerClickAndTheWindowsLeaveBeforeTheNextDialogue)
{
    mStore->dialogueQueue = {"intro", "second"};
    // This update opens the windows without showing a line yet, which leaves room to attach the
    // recorders before the first clip.
    mPlayer->Update(0.016f);
    ASSERT_EQ(mPlayer->GetSpeakerWindows().size(), 2u) << "one window per speaker, whatever its case";
    Record();

    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Hello");
    EXPECT_EQ(mRecorders["ann"]->played, (std::vector<std::string>{"dialogue_start"}));
    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("bob"), "") << "no line without a click";

    // One click does both halves of the change: ann's window plays "dialogue_end" and bob's line
    // appears in the same update.
    Click();
    EXPECT_EQ(Message("bob"), "Hi");
    EXPECT_EQ(mRecorders["ann"]->played, (std::vector<std::string>{"dialogue_start", "dialogue_end"}));
    Click();
    EXPECT_EQ(Message("ann"), "Bye");
    // The running dialogue stays at the head of the queue until its last line has been clicked
    // away, so a save made now would still contain it.
    EXPECT_EQ(mStore->dialogueQueue.size(), 2u);

    Click(); // after the last line: the dialogue leaves the queue
    EXPECT_EQ(mStore->dialogueQueue, (std::list<std::string>{"second"}));
    EXPECT_EQ(mRecorders["bob"]->played.back(), "dialogue_end");
    // Moving out starts one update after the click that ended the last line.
    mPlayer->Update(0.016f);
    EXPECT_EQ(mRecorders["ann"]->played.back(), "move_out");
    EXPECT_EQ(mPlayer->GetSpeakerWindows().size(), 2u) << "the windows are still moving out";
    EXPECT_EQ(Events(), "");

    Finish();
    // With the clips ended, this single update raises the event, removes the old windows and opens
    // those of "second".
    mPlayer->Update(0.016f);
    EXPECT_EQ(Events(), "done;");
    mStore->eventHandlers["on_dialog_end"] = "room.done";
    // The second dialogue's windows come in the same frame.
    ASSERT_EQ(mPlayer->GetSpeakerWindows().size(), 2u);
    Record();
    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("bob"), "Again");
    Click();
    EXPECT_EQ(Message("ann"), "Once more");
    // The same ending again: the click ends the last line, one update starts "move_out", and the
    // update after Finish raises the event and closes the windows.
    Click();
    mPlayer->Update(0.016f);
    Finish();
    mPlayer->Update(0.016f);
    EXPECT_TRUE(mPlayer->GetSpeakerWindows().empty());
    EXPECT_TRUE(mStore->dialogueQueue.empty());
    EXPECT_EQ(Events(), "done;done;");
    // The handler is put back so that a wrongly repeated event would show up as a third "done;".
    mStore->eventHandlers["on_dialog_end"] = "room.done";
    mPlayer->Update(0.016f);
    EXPECT_EQ(Events(), "done;done;") << "raised once per dialogue";
}

TEST_F(DialogueManagerTest, APressWhileAWindowMovesInWaitsForItToArrive)
{
    mStore->dialogueQueue = {"intro"};
    mPlayer->Update(0.016f);
    Record();
    // Playing "move_in" on the recorder makes ann's window count as still moving, so neither the
    // update nor the click below may show her line.
    mRecorders["ann"]->Play(cNameId("move_in"));
    mPlayer->Update(0.016f);
    Click();
    EXPECT_EQ(Message("ann"), "");
    Finish();
    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Hello");
    // Had the early click been kept, this update would already have moved on to bob's line.
    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("bob"), "") << "the click was spent on the first line";
}

TEST_F(DialogueManagerTest, ASpeakerWithoutADescriptionIsSkippedAndTheDialogueGoesOn)
{
    // The first line of "lost" is carl's, who has no window. The updates below get past it to
    // ann's line without any click.
    mStore->dialogueQueue = {"lost"};
    mPlayer->Update(0.016f);
    ASSERT_EQ(mPlayer->GetSpeakerWindows().size(), 1u);
    mPlayer->Update(0.016f);
    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Did someone speak?");
}

TEST_F(DialogueManagerTest, ADialogueNoSpeakerOfWhichHasAWindowEndsAtOnceAndNamesThem)
{
    LogCapture log;
    mStore->dialogueQueue = {"unheard", "second"};
    // A single update drops the dialogue, raises its event and leaves "second" at the head. The
    // log names each speaker once, in lower case, although carl has two lines.
    mPlayer->Update(0.016f);
    EXPECT_EQ(Events(), "done;") << "the story waiting for it goes on";
    EXPECT_EQ(mStore->dialogueQueue, (std::list<std::string>{"second"}));
    EXPECT_EQ(log.Count("dialogue 'unheard' dropped: none of its speakers ('carl', 'dave') has a window"), 1u)
        << log.All();
    mPlayer->Update(0.016f);
    EXPECT_EQ(mPlayer->GetSpeakerWindows().size(), 2u) << "the next one plays";
}

TEST_F(DialogueManagerTest, ADialogueWithoutLinesHereIsDroppedAndAnUnfinishedOnePlaysAgainAfterALoad)
{
    // "dark" belongs to the cellar while the store says "room", so the first update removes it and
    // opens nothing. The next one opens the windows of "intro" and the third shows its first line.
    mStore->dialogueQueue = {"dark", "intro"};
    mPlayer->Update(0.016f);
    EXPECT_EQ(mStore->dialogueQueue, (std::list<std::string>{"intro"}));
    mPlayer->Update(0.016f);
    mPlayer->Update(0.016f);
    ASSERT_EQ(Message("ann"), "Hello");
    // Moves on to the second line, so the save below is made in the middle of the dialogue.
    Click();

    cMemoryStream saved;
    mStore->Serialize(saved);
    saved.Seek(0, cDataStream::kSeekBegin);
    cGameProgress loaded;
    ASSERT_TRUE(loaded.Deserialize(saved));
    EXPECT_EQ(loaded.dialogueQueue, (std::list<std::string>{"intro"}));

    // A new run: the dialogue starts from its first line.
    mPlayer.reset();
    // The queue alone is carried over. It holds names and no line number, which is why the
    // dialogue starts from its beginning.
    mStore->dialogueQueue = loaded.dialogueQueue;
    // The speaker windows of the first run may still hang under the camera. They are marked here,
    // and the camera update below clears them before the new player opens windows of the same
    // names.
    for (cSceneObject* child : mScene->GetCamera()->GetChildList().GetChildren())
        if (child->GetName() == cNameId("ann") || child->GetName() == cNameId("bob"))
            child->MarkForDelete();
    mScene->GetCamera()->Update(0.0f);
    mPlayer = std::make_unique<cDialogueManager>();
    mPlayer->Update(0.016f);
    mPlayer->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Hello");
}

TEST_F(DialogueManagerTest, TheScriptsTheGameAndTheInterfaceReachTheCurrentPlayer)
{
    // Making the player in SetUp was enough to register it as the current one.
    ASSERT_EQ(cDialogueManager::GetCurrent(), mPlayer.get());
    // The script function asks (dialogue, location).
    EXPECT_TRUE(cDialogueManager::GetCurrent()->HasDialogue("cellar", "dark"));
    EXPECT_FALSE(cDialogueManager::GetCurrent()->HasDialogue("room", "dark"));

    // This overrides the store's current location, which is still "room"; without it "dark" would
    // be dropped as unknown here.
    cDialogueManager::GetCurrent()->SetDialogueLocation("cellar");
    mStore->dialogueQueue = {"dark"};
    // A queued dialogue does not hold the input until it has been brought on screen.
    EXPECT_FALSE(cDialogueManager::IsHoldingInput());
    // The interface's update plays it, its input step takes the press.
    cGameInterface* gui = Gui();
    // The first update opens bob's window and the second shows his line, as with a directly
    // updated player.
    gui->Update(0.016f);
    gui->Update(0.016f);
    ASSERT_TRUE(cDialogueManager::IsHoldingInput());
    EXPECT_EQ(Message("bob"), "Dark here");

    EXPECT_TRUE(PressAt(10, 10, [&] { return gui->ProcessInput(); })) << "a dialogue on screen holds the input";
    // ProcessInput took the press, and this update acts on it. "dark" has a single line, so one
    // press ends it.
    gui->Update(0.016f);
    EXPECT_TRUE(mStore->dialogueQueue.empty()) << "the press after the last line ends the dialogue";
}
