#include "game_windows_fixture.h"

#include "basic/source/win32/memory_stream.h"
#include "sources/dialogue/dialogue_manager.h"
#include "tests/game_scene/scene_test_util.h"

#include <map>
#include <memory>

using namespace windows_test;

namespace {

// Two speakers, "ann" (also written "Ann") and "bob", each a window with a
// "message" part; "carl" has no description.
const char* kDialogues = R"(<dialog>
  <place name="room">
    <talk name="intro">
      <line name="Ann" text="Hello"/>
      <line name="bob" text="Hi"/>
      <line name="ann" text="Bye"/>
    </talk>
    <talk name="second">
      <line name="bob" text="Again"/>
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
        Write("dialog.xml", kDialogues);
        for (const char* speaker : {"ann", "bob"})
            Scene(speaker, "<object name=\"frame\"><object name=\"text\" marker=\"message\"/></object>");
        Scene("room", "<object name=\"chair\"/>");
        Write("room.lua", kCountingScript);
        Open();
        location = Build("room");
        store->currentLocation = "room";
        store->eventHandlers["on_dialog_end"] = "room.done";
        player = std::make_unique<cDialogueManager>();
    }
    void TearDown() override
    {
        player.reset();
        GameWindowsTest::TearDown();
    }

    // The speaker windows get a recording controller each, so their clips
    // can be seen and held.
    void Record()
    {
        for (const auto& [speaker, window] : player->GetSpeakerWindows()) {
            recorders[speaker] = std::make_unique<cRecordingController>();
            window->GetControllers().Add(recorders[speaker].get());
        }
    }
    std::string Message(const char* speaker)
    {
        cWindow* window = player->GetSpeakerWindows().at(speaker);
        return window->FindByMarker("message")->GetProperties().GetString(cNameId("text"));
    }
    // A press offered to the player, then its update.
    void Click()
    {
        PressAt(10, 10, [&] {
            player->OnClick();
            return 0;
        });
        player->Update(0.016f);
    }
    // Lets every recorded clip end.
    void Finish()
    {
        for (auto& [speaker, recorder] : recorders)
            recorder->state = 0;
    }
    std::string Events() { return Trace(location); }

    cGameLocation* location = nullptr;
    std::unique_ptr<cDialogueManager> player;
    std::map<std::string, std::unique_ptr<cRecordingController>> recorders;
};

} // namespace

TEST_F(DialogueManagerTest, DialoguesAreKnownUnderTheirLocationOnlyAndRepeatedOnesJoin)
{
    EXPECT_TRUE(player->HasDialogue("room", "intro"));
    EXPECT_FALSE(player->HasDialogue("room", "dark"));
    EXPECT_TRUE(player->HasDialogue("cellar", "dark"));
    EXPECT_FALSE(player->HasDialogue("attic", "intro"));
    const auto& second = player->GetDialogues().at("room").at("second");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].speaker, "ann");
    EXPECT_EQ(player->GetDialogues().at("room").at("intro")[0].speaker, "ann") << "speakers are lower-cased";
}

TEST_F(DialogueManagerTest, LinesShowOnePerClickAndTheWindowsLeaveBeforeTheNextDialogue)
{
    store->dialogueQueue = {"intro", "second"};
    player->Update(0.016f);
    ASSERT_EQ(player->GetSpeakerWindows().size(), 2u) << "one window per speaker, whatever its case";
    Record();

    player->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Hello");
    EXPECT_EQ(recorders["ann"]->played, (std::vector<std::string>{"dialogue_start"}));
    player->Update(0.016f);
    EXPECT_EQ(Message("bob"), "") << "no line without a click";

    Click();
    EXPECT_EQ(Message("bob"), "Hi");
    EXPECT_EQ(recorders["ann"]->played, (std::vector<std::string>{"dialogue_start", "dialogue_end"}));
    Click();
    EXPECT_EQ(Message("ann"), "Bye");
    EXPECT_EQ(store->dialogueQueue.size(), 2u);

    Click(); // after the last line: the dialogue leaves the queue
    EXPECT_EQ(store->dialogueQueue, (std::list<std::string>{"second"}));
    EXPECT_EQ(recorders["bob"]->played.back(), "dialogue_end");
    player->Update(0.016f);
    EXPECT_EQ(recorders["ann"]->played.back(), "move_out");
    EXPECT_EQ(player->GetSpeakerWindows().size(), 2u) << "the windows are still moving out";
    EXPECT_EQ(Events(), "");

    Finish();
    player->Update(0.016f);
    EXPECT_EQ(Events(), "done;");
    store->eventHandlers["on_dialog_end"] = "room.done";
    // The second dialogue's windows come in the same frame.
    ASSERT_EQ(player->GetSpeakerWindows().size(), 2u);
    Record();
    player->Update(0.016f);
    EXPECT_EQ(Message("bob"), "Again");
    Click();
    EXPECT_EQ(Message("ann"), "Once more");
    Click();
    player->Update(0.016f);
    Finish();
    player->Update(0.016f);
    EXPECT_TRUE(player->GetSpeakerWindows().empty());
    EXPECT_TRUE(store->dialogueQueue.empty());
    EXPECT_EQ(Events(), "done;done;");
    store->eventHandlers["on_dialog_end"] = "room.done";
    player->Update(0.016f);
    EXPECT_EQ(Events(), "done;done;") << "raised once per dialogue";
}

TEST_F(DialogueManagerTest, APressWhileAWindowMovesInWaitsForItToArrive)
{
    store->dialogueQueue = {"intro"};
    player->Update(0.016f);
    Record();
    recorders["ann"]->Play(cNameId("move_in"));
    player->Update(0.016f);
    Click();
    EXPECT_EQ(Message("ann"), "");
    Finish();
    player->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Hello");
    player->Update(0.016f);
    EXPECT_EQ(Message("bob"), "") << "the click was spent on the first line";
}

TEST_F(DialogueManagerTest, ASpeakerWithoutADescriptionIsSkippedAndTheDialogueGoesOn)
{
    store->dialogueQueue = {"lost"};
    player->Update(0.016f);
    ASSERT_EQ(player->GetSpeakerWindows().size(), 1u);
    player->Update(0.016f);
    player->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Did someone speak?");
}

TEST_F(DialogueManagerTest, ADialogueWithoutLinesHereIsDroppedAndAnUnfinishedOnePlaysAgainAfterALoad)
{
    store->dialogueQueue = {"dark", "intro"};
    player->Update(0.016f);
    EXPECT_EQ(store->dialogueQueue, (std::list<std::string>{"intro"}));
    player->Update(0.016f);
    player->Update(0.016f);
    ASSERT_EQ(Message("ann"), "Hello");
    Click();

    cMemoryStream saved;
    store->Serialize(saved);
    saved.Seek(0, cDataStream::kSeekBegin);
    cGameProgress loaded;
    ASSERT_TRUE(loaded.Deserialize(saved));
    EXPECT_EQ(loaded.dialogueQueue, (std::list<std::string>{"intro"}));

    // A new run: the dialogue starts from its first line.
    player.reset();
    store->dialogueQueue = loaded.dialogueQueue;
    for (cSceneObject* child : scene->GetCamera()->GetChildList().GetChildren())
        if (child->GetName() == cNameId("ann") || child->GetName() == cNameId("bob"))
            child->MarkForDelete();
    scene->GetCamera()->Update(0.0f);
    player = std::make_unique<cDialogueManager>();
    player->Update(0.016f);
    player->Update(0.016f);
    EXPECT_EQ(Message("ann"), "Hello");
}

TEST_F(DialogueManagerTest, TheScriptsTheGameAndTheInterfaceReachThePlayerThroughItsHooks)
{
    cDialogueSeam& hooks = LocationSeams().dialogue;
    // The script function asks (dialogue, location).
    EXPECT_TRUE(hooks.HasDialogue("dark", "cellar"));
    EXPECT_FALSE(hooks.HasDialogue("dark", "room"));

    hooks.SetDialogueLocation("cellar");
    store->dialogueQueue = {"dark"};
    EXPECT_FALSE(hooks.IsHoldingInput());
    InterfaceLinks().DialogueUpdate(0.016f);
    InterfaceLinks().DialogueUpdate(0.016f);
    ASSERT_TRUE(hooks.IsHoldingInput());
    EXPECT_TRUE(InterfaceLinks().IsDialogueRunning());
    EXPECT_EQ(Message("bob"), "Dark here");

    PressAt(10, 10, [&] {
        InterfaceLinks().DialogueInput();
        return 0;
    });
    InterfaceLinks().DialogueUpdate(0.016f);
    EXPECT_TRUE(store->dialogueQueue.empty()) << "the press after the last line ends the dialogue";
}
