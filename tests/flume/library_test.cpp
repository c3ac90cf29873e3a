/*
 * Tests the table of emitter groups: creating, finding, copying, walking and freeing them. An
 * IEmitterGroup pointer is really a slot number counted from 1, not an address, which is why tests
 * compare it with small integers. A slot can be reused, so a group's id is what tells an old
 * occupant from a new one. Named groups act as templates and duplicates run without a name, a
 * difference that lookup and clean-up both depend on.
 */
#include "tests/flume/flume_fixture.h"

#include <cstring>

namespace flume_test {
namespace {

using LibraryTest = FlumeTest;

TEST_F(LibraryTest, IdsStartAtTenAndFreedSlotIsReusedWithNewId)
{
    IEmitterGroup* tpl = Flume_CreateEmitterGroup("fx");
    ASSERT_EQ(tpl, reinterpret_cast<IEmitterGroup*>(1));
    EXPECT_EQ(tpl->GetID(), 10u);
    // Lookup ignores case, so FX finds fx. The copy takes slot 2 and id 11.
    IEmitterGroup* copy = Flume_DuplicateEmitterGroup("FX");
    ASSERT_EQ(copy, reinterpret_cast<IEmitterGroup*>(2));
    const uint32_t oldId = copy->GetID();
    EXPECT_EQ(oldId, 11u);
    EXPECT_TRUE(copy->IsExist(oldId));

    ASSERT_TRUE(Flume_DeleteEmitterGroup(copy));
    EXPECT_FALSE(Flume_TestInterface(copy));
    IEmitterGroup* again = Flume_DuplicateEmitterGroup(tpl);
    // The freed slot 2 is handed out again, so an old handle compares equal to the new group. Code
    // that keeps a handle has to keep the id too and ask IsExist.
    EXPECT_EQ(again, copy);
    EXPECT_NE(again->GetID(), oldId);
    EXPECT_FALSE(again->IsExist(oldId));
    EXPECT_TRUE(again->IsExist(again->GetID()));
}

TEST_F(LibraryTest, HandlesBeyondTheTableAreAnsweredSafely)
{
    // Nothing lives at this address; the number only names a slot past the end of the table. The
    // methods must therefore check the slot before touching any group data, and calling them
    // through a virtual table would crash here.
    auto* far = reinterpret_cast<IEmitterGroup*>(99);
    EXPECT_FALSE(Flume_TestInterface(far));
    EXPECT_FALSE(far->IsExist(10));
    EXPECT_EQ(far->GetEmitterCount(), 0);
    EXPECT_EQ(Flume_DuplicateEmitterGroup(far), nullptr);
    EXPECT_FALSE(Flume_DeleteEmitterGroup(far));
    // The cast picks the handle overload, since a plain nullptr would fit the name overload as
    // well.
    EXPECT_FALSE(Flume_DeleteEmitterGroup(static_cast<IEmitterGroup*>(nullptr)));
    EXPECT_EQ(Flume_DuplicateEmitterGroup(static_cast<IEmitterGroup*>(nullptr)), nullptr);
    EXPECT_EQ(Flume_GetNextEmitterGroup(far), nullptr);
}

TEST_F(LibraryTest, LookupDuplicateAndDeleteByName)
{
    Flume_CreateEmitterGroup("alpha");
    IEmitterGroup* beta = Flume_CreateEmitterGroup("Beta");
    EXPECT_EQ(Flume_GetEmitterGroup("BETA"), beta);
    EXPECT_EQ(Flume_GetEmitterGroup("gamma"), nullptr);
    // No running copy exists yet, so the empty name finds nothing. Once there are copies it
    // matches one, as shown further down.
    EXPECT_EQ(Flume_GetEmitterGroup(""), nullptr);
    EXPECT_EQ(Flume_GetEmitterGroup(nullptr), nullptr);
    EXPECT_EQ(Flume_DuplicateEmitterGroup(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(Flume_DuplicateEmitterGroup("gamma"), nullptr);

    IEmitterGroup* copy = Flume_DuplicateEmitterGroup("beta");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "");
    EXPECT_TRUE(copy->IsVisible());
    // An empty name matches the first running copy.
    IEmitterGroup* copyOfCopy = Flume_DuplicateEmitterGroup("");
    ASSERT_NE(copyOfCopy, nullptr);
    // Both copies are nameless, and the one in the earlier slot is deleted.
    EXPECT_TRUE(Flume_DeleteEmitterGroup(""));
    EXPECT_FALSE(Flume_TestInterface(copy));
    EXPECT_TRUE(Flume_TestInterface(copyOfCopy));

    EXPECT_TRUE(Flume_DeleteEmitterGroup("ALPHA"));
    EXPECT_FALSE(Flume_DeleteEmitterGroup("alpha"));
    EXPECT_FALSE(Flume_DeleteEmitterGroup(static_cast<const char*>(nullptr)));
}

TEST_F(LibraryTest, FirstNextWalkSkipsEmptySlots)
{
    IEmitterGroup* a = Flume_CreateEmitterGroup("a");
    IEmitterGroup* b = Flume_CreateEmitterGroup("b");
    IEmitterGroup* c = Flume_CreateEmitterGroup("c");
    // Leaves a hole between a and c that the walk has to step over without ending there.
    Flume_DeleteEmitterGroup(b);
    std::vector<IEmitterGroup*> seen;
    for (IEmitterGroup* g = Flume_GetFirstEmitterGroup(); g; g = Flume_GetNextEmitterGroup(g))
        seen.push_back(g);
    EXPECT_EQ(seen, (std::vector<IEmitterGroup*>{a, c}));
    Flume_DeleteEmitterGroup(a);
    Flume_DeleteEmitterGroup(c);
    EXPECT_EQ(Flume_GetFirstEmitterGroup(), nullptr);
}

TEST_F(LibraryTest, InitFreesEverythingAndRestartsIds)
{
    // One group owns an emitter, so the reset also has to free a group with content.
    Flume_CreateEmitterGroup("a")->AddEmitter();
    Flume_CreateEmitterGroup("b");
    // Capture has to start before Flume_Init, whose printed line is part of what is checked.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Flume_Init());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "inited\n");
    EXPECT_EQ(Flume_GetFirstEmitterGroup(), nullptr);
    IEmitterGroup* g = Flume_CreateEmitterGroup("c");
    EXPECT_EQ(g, reinterpret_cast<IEmitterGroup*>(1));
    EXPECT_EQ(g->GetID(), 10u);
}

TEST_F(LibraryTest, DelFinishedFreesOnlyFinishedRunningCopies)
{
    IEmitterGroup* tpl = Flume_CreateEmitterGroup("tpl");
    // Set before duplicating, because the copies take the loop setting over: once is never told to
    // stop looping itself.
    tpl->SetLoop(false);
    tpl->Hide();
    IEmitterGroup* once = Flume_DuplicateEmitterGroup(tpl);
    IEmitterGroup* looping = Flume_DuplicateEmitterGroup(tpl);
    looping->SetLoop(true);
    IEmitterGroup* hidden = Flume_DuplicateEmitterGroup(tpl);
    hidden->SetLoop(true);
    hidden->Hide();
    IEmitterGroup* stopped = Flume_DuplicateEmitterGroup(tpl);
    stopped->SetLoop(true);
    stopped->Stop();

    // No time has passed, so only the stopped copy qualifies.
    Flume_DelFinishedEmitterGroups();
    EXPECT_FALSE(Flume_TestInterface(stopped)); // over at once, no particles
    EXPECT_TRUE(Flume_TestInterface(once));

    // One step of 1001 takes the non-looping copy past the end of its cycle. The update must come
    // before the clean-up, which judges by the last step made.
    Advance(1001);
    Flume_Update();
    Flume_DelFinishedEmitterGroups();
    EXPECT_FALSE(Flume_TestInterface(once));
    EXPECT_TRUE(Flume_TestInterface(looping));
    EXPECT_TRUE(Flume_TestInterface(tpl)); // templates have names
    // A hidden group is not stepped, so its last step never passes the cycle.
    EXPECT_TRUE(Flume_TestInterface(hidden));
    // Stopping ends even a hidden group at once, with no further update needed.
    hidden->Stop();
    Flume_DelFinishedEmitterGroups();
    EXPECT_FALSE(Flume_TestInterface(hidden));
}

TEST_F(LibraryTest, ErrorTextIsBoundedAndEmptyNamesAreRefused)
{
    // The path alone is longer than the error buffer, so the text is cut to 255 characters and
    // keeps its beginning.
    const std::string longPath = PathOf(std::string(400, 'x') + ".bin");
    EXPECT_EQ(Flume_AddEmitterGroup(longPath.c_str(), nullptr, true), nullptr);
    const std::string text = Flume_GetLastError();
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.rfind("error load file ", 0), 0u);

    // A running copy has an empty name too. If the empty name from ".bin" were accepted with
    // replace on, it could match this copy and delete it, so the copy's survival is checked at the
    // end.
    IEmitterGroup* copy = Flume_DuplicateEmitterGroup(Flume_CreateEmitterGroup("t"));
    EXPECT_EQ(Flume_AddEmitterGroup("folder\\.bin", nullptr, true), nullptr);
    EXPECT_STREQ(Flume_GetLastError(), "error load file folder\\.bin: empty name");
    EXPECT_EQ(Flume_AddEmitterGroup("bin", nullptr, true), nullptr);
    EXPECT_TRUE(Flume_TestInterface(copy));
}

TEST_F(LibraryTest, ExistingNameWithoutReplaceIsRefusedSilently)
{
    Flume_CreateEmitterGroup("spark");
    // Kept as a string of its own, so a later change to the library's text cannot alter it.
    const std::string before = Flume_GetLastError();
    // The file does not exist, yet no "file not found" is recorded: the name is checked before the
    // file is opened.
    EXPECT_EQ(Flume_AddEmitterGroup("nowhere\\x.bin", "spark", false), nullptr);
    EXPECT_EQ(Flume_GetLastError(), before);
    EXPECT_NE(Flume_GetEmitterGroup("spark"), nullptr);
}

} // namespace
} // namespace flume_test
