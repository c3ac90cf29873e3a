// A store read from its save while the interface is up hands its day and
// button states to the interface, though it becomes current only afterwards.

#include "tests/game/game_interface_fixture.h"

#include "basic/source/win32/memory_stream.h"

namespace {

using interface_test::InterfaceTest;

class ProgressLoadTest : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        BuildGui();
    }
};

TEST_F(ProgressLoadTest, AStoreReadWithNoCurrentOneGivesTheInterfaceItsDayAndButtons)
{
    cGameProgress saved;
    saved.variables["global"]["CurDayName"] = "day1";
    saved.buttonStates = {1, 0, 0, 1};
    cMemoryStream stream;
    saved.Serialize(stream);
    stream.Seek(0, cDataStream::kSeekBegin);

    // As the profile manager does: the old store is deleted first, and the
    // new one is made current once it has been read.
    mStore.reset();
    ASSERT_EQ(cGameProgress::Current, nullptr);
    auto loaded = std::make_unique<cGameProgress>();
    ASSERT_TRUE(loaded->Deserialize(stream));
    EXPECT_NE(mGui->GetMap(), nullptr);
    EXPECT_TRUE(Find("hint")->IsEnabled());
    EXPECT_FALSE(Find("goals")->IsEnabled());
    EXPECT_TRUE(Find("diary")->IsEnabled());
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kMapOpen));
    loaded->OnLoaded();
    mStore = std::move(loaded);
}

} // namespace
