/*
 * Exercises the inventory strip through the built interface: items are added, removed, picked,
 * scrolled and flown, and the outcome is read back from the panel, the store's item counts and the
 * interface's list of flying items. The store is the fuller record, since it also keeps items for
 * which the strip has no slot. Changes to the store show at once, while slots, glides and flights
 * advance only as Step passes time, so many tests check once before and once after stepping.
 * Scroll clips are ended by hand through mClips.
 */
#include "tests/game/game_interface_fixture.h"

namespace {

using interface_test::InterfaceTest;

class InventoryTest : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        BuildGui();
    }
    cInventoryPanel& Panel() { return mGui->GetInventory(); }
    std::string CountText(const std::string& item)
    {
        cInventorySlot* slot = Panel().FindSlot(item);
        return slot ? slot->FindChild("text")->GetProperties().GetString("text") : "<none>";
    }
    // The item must already have a slot here; unlike CountText, there is no fallback.
    bool CountShown(const std::string& item) { return Panel().FindSlot(item)->FindChild("text")->IsVisible(); }
    // Long enough for appear fades and glides to end.
    void Settle()
    {
        // 60 steps of 0.05 s make 3 s of game time.
        for (int i = 0; i < 60; ++i)
            Step(0.05f);
    }
    // The index runs over the used slots, not over the layout's places, and must be below their
    // number. Element (3, 0) is the x translation, comparable with a layout entry's x.
    float SlotX(int index) { return Panel().GetUsedSlots()[size_t(index)]->GetTransform().GetLocalMatrix()(3, 0); }
};

TEST_F(InventoryTest, CountsAndTheirTexts)
{
    struct Case {
        const char* item;
        std::vector<int> deltas;
        const char* text;
        bool shown;
    };
    // The deltas are summed: three frogs give "3/5", while 1 + 1 + 1 + 2 books give a plain "5". A
    // single key still has the text "1", but it is hidden; a second lamp makes the number show.
    const Case cases[] = {
        {"d1_frog_item", {1, 1, 1}, "3/5", true},
        {"d2_book_item", {1, 1, 1, 2}, "5", true},
        {"d4_mirror_item", {2}, "2/8", true},
        {"key", {1}, "1", false},
        {"lamp", {1, 1}, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        int total = 0;
        for (int delta : c.deltas) {
            Panel().AddItem(c.item, delta);
            total += delta;
        }
        EXPECT_EQ(CountText(c.item), c.text);
        EXPECT_EQ(CountShown(c.item), c.shown);
        EXPECT_EQ(mStore->itemCounts[c.item], total);
        EXPECT_EQ(Panel().GetCount(c.item), total);
    }
    // A total of 0 means there is no "/total" part.
    EXPECT_EQ(FormatItemCount(3, 0), "3");
    EXPECT_EQ(FormatItemCount(0, 0), "0");
}

TEST_F(InventoryTest, CountsStopAtWhatASlotHoldsInTheStripAndInTheStore)
{
    // The first twelve items fill the strip; the thirteenth lives in the store only.
    for (int i = 0; i < 12; ++i)
        Panel().AddItem("item" + std::to_string(i), 1);
    // "item3" has a slot and a count of 1, while "beyond" finds the strip full, so the same limits
    // are checked on both paths.
    for (const std::string item : {"item3", "beyond"}) {
        SCOPED_TRACE(item);
        // For "item3", 1 + INT32_MAX already passes the 32-bit range. The next addition pushes a
        // count that is at its limit, which must stay there.
        Panel().AddItem(item, INT32_MAX);
        Panel().AddItem(item, 1);
        EXPECT_EQ(mStore->itemCounts[item], kMaxItemCount);
        if (item == "item3") {
            EXPECT_EQ(Panel().GetCount(item), kMaxItemCount);
            EXPECT_EQ(CountText(item), std::to_string(kMaxItemCount));
        }
        Panel().AddItem(item, INT32_MIN);
        // An emptied item loses its entry instead of staying at 0. Looking with count() matters,
        // because [] on a standard map would insert the entry.
        EXPECT_EQ(mStore->itemCounts.count(item), 0u);
        EXPECT_EQ(Panel().GetCount(item), 0);
    }
    // The plain sum would overflow; the result stops at 0 instead.
    EXPECT_EQ(AddItemCount(INT32_MIN, INT32_MIN), 0);
    EXPECT_EQ(AddItemCount(5, -2), 3);
}

TEST_F(InventoryTest, RemovalFreesTheSlotAndTheRestGlideLeft)
{
    for (const char* item : {"a", "b", "c"})
        Panel().AddItem(item, 1);
    Settle();
    // The settled x of "b", kept as the starting point of its glide.
    const float second = SlotX(1);
    Panel().AddItem("a", -1);
    EXPECT_EQ(mStore->itemCounts.count("a"), 0u);
    // Removal has two stages: the store forgets the item at once, but its slot stays in the list
    // until an update.
    EXPECT_EQ(Panel().GetUsedSlots().size(), 3u); // until the next update
    Step(0.016f);
    ASSERT_EQ(Panel().GetUsedSlots().size(), 2u);
    EXPECT_EQ(Panel().GetUsedSlots()[0]->GetItem(), "b");
    Step(0.1f);
    EXPECT_LT(SlotX(0), second); // on its way
    Settle();
    EXPECT_FLOAT_EQ(SlotX(0), Panel().GetLayout()[0].x);
}

TEST_F(InventoryTest, ScrollingForwardBackAndBackByItselfWhenFewerRemain)
{
    Panel().ScrollForward(); // 0 items
    EXPECT_EQ(Panel().GetScrollPosition(), 0);
    for (int i = 0; i < 10; ++i)
        Panel().AddItem("item" + std::to_string(i), 1);
    Settle();
    Panel().ScrollBack(); // at 0
    EXPECT_EQ(Panel().GetScrollPosition(), 0);
    // With ten items and eight in view, the positions run from 0 to 2. Arriving at 1 plays
    // "move2", arriving at 2 plays "move3".
    Panel().ScrollForward();
    EXPECT_EQ(Panel().GetScrollClip(), "move2");
    // A click while the clip plays is ignored.
    ClickAt(750, 50); // arrows_l
    EXPECT_EQ(Panel().GetScrollPosition(), 1);
    // Ends the clip, so that the next click is taken.
    mClips.Stop();
    ClickAt(750, 50);
    EXPECT_EQ(Panel().GetScrollPosition(), 2);
    EXPECT_EQ(Panel().GetScrollClip(), "move3");
    ClickAt(750, 50); // 2 + 8 = 10: the end of the row
    EXPECT_EQ(Panel().GetScrollPosition(), 2);
    mClips.Stop();

    // Nine items remain, so the last position is 9 - 8 = 1 and the strip must leave 2 unasked.
    Panel().AddItem("item0", -1);
    Settle();
    EXPECT_EQ(Panel().GetScrollPosition(), 1);
    EXPECT_EQ(Panel().GetScrollClip(), "move3");
    EXPECT_EQ(PlayCount("move3"), 2); // forward once, then in reverse
}

TEST_F(InventoryTest, ALoadedGameShowsItsItemsInNameOrderAndKeepsThoseWithoutASlot)
{
    // Filled from 14 down, so that name order cannot come from the order of insertion. The leading
    // zero puts "item02" before "item10", and each count equals the item's number.
    for (int i = 14; i > 0; --i)
        mStore->itemCounts["item" + std::string(i < 10 ? "0" : "") + std::to_string(i)] = i;
    Panel().Rebuild();
    ASSERT_EQ(Panel().GetUsedSlots().size(), 12u);
    EXPECT_EQ(Panel().GetUsedSlots()[0]->GetItem(), "item01");
    EXPECT_EQ(Panel().GetUsedSlots()[11]->GetItem(), "item12");
    // Fourteen items, twelve slots: the store keeps all fourteen.
    EXPECT_EQ(mStore->itemCounts.size(), 14u);
    EXPECT_EQ(mStore->itemCounts["item14"], 14);
    // An item added with no free slot is kept as well.
    Panel().AddItem("late", 2);
    EXPECT_EQ(mStore->itemCounts["late"], 2);
    // A slot set free shows a waiting item.
    Panel().AddItem("item01", -1);
    Settle();
    EXPECT_NE(Panel().FindSlot("item13"), nullptr);
    // Fourteen, plus "late", minus "item01".
    EXPECT_EQ(mStore->itemCounts.size(), 14u);
}

TEST_F(InventoryTest, ADroppedItemFliesBackAndAUsedOneDoesNot)
{
    Panel().AddItem("key", 2);
    Settle();
    cInventorySlot* slot = Panel().FindSlot("key");
    // The pick count is set before Pick; here the whole stack of 2 is lifted.
    slot->SetPickCount(slot->GetCount());
    Panel().Pick(slot);
    EXPECT_EQ(mGui->GetHeldItemName(), "key");
    PointAt(600, 400);
    ClickAt(350, 50); // the bag drops the held item
    EXPECT_EQ(mGui->GetHeldItemName(), "");
    ASSERT_EQ(mGui->GetFlyingItems().size(), 1u);
    // The flight back carries no item name: the store still holds the 2 keys, so landing must not
    // add them again.
    EXPECT_EQ(mGui->GetFlyingItems()[0].GetItem(), "");
    Settle();
    EXPECT_TRUE(mGui->GetFlyingItems().empty());
    EXPECT_EQ(mStore->itemCounts["key"], 2);

    slot->SetPickCount(slot->GetCount());
    Panel().Pick(slot);
    // The count falls to 1 while the key is held, so letting go afterwards starts no flight.
    Panel().AddItem("key", -1); // used on the location
    Panel().Pick(nullptr);
    EXPECT_TRUE(mGui->GetFlyingItems().empty());
}

TEST_F(InventoryTest, AFlyingItemPulsesCountsWhenItLandsAndHasItemKnowsZero)
{
    EXPECT_TRUE(Panel().HasItem("d1_frog_item", 0));
    EXPECT_FALSE(Panel().HasItem("d1_frog_item", 1));
    cInventorySlot* slot = Panel().ReserveSlot("d1_frog_item");
    ASSERT_NE(slot, nullptr);
    // A reserved slot shows its item before any has arrived, hence "0/5" below.
    EXPECT_TRUE(slot->IsAwaiting());
    EXPECT_EQ(CountText("d1_frog_item"), "0/5");
    EXPECT_EQ(Panel().ReserveSlot("D1_FROG_ITEM")->GetItem(), "D1_FROG_ITEM"); // exact names: a new slot

    cMatrix start;
    start.Translation({100, 400, 0});
    mGui->AddFlyingItem(
        cFlyingItem("d1_frog_item", 1, slot->GetPicture(), start, slot->GetTransform().GetWorldMatrix(), 1.0f));
    EXPECT_TRUE(mGui->IsItemFlying("d1_frog_item"));
    // Both extremes start outside the expected range, so the first sample replaces them.
    float smallest = 10.0f, largest = 0.0f;
    // 19 steps of 0.05 s reach 0.95 s, just inside the 1 s delay given as the last argument.
    for (int i = 0; i < 19; ++i) { // the delay: one pulse, no movement
        Step(0.05f);
        smallest = std::min(smallest, mGui->GetFlyingItems()[0].GetScale());
        largest = std::max(largest, mGui->GetFlyingItems()[0].GetScale());
        EXPECT_FLOAT_EQ(mGui->GetFlyingItems()[0].GetPoint().x, 100.0f);
    }
    EXPECT_GT(largest, 1.15f);
    EXPECT_LT(smallest, 0.85f);
    // An item in the air is not counted yet; landing adds it.
    EXPECT_EQ(Panel().GetCount("d1_frog_item"), 0);
    Settle();
    EXPECT_FALSE(mGui->IsItemFlying("d1_frog_item"));
    EXPECT_EQ(Panel().GetCount("d1_frog_item"), 1);
    EXPECT_EQ(CountText("d1_frog_item"), "1/5");
    EXPECT_TRUE(Panel().HasItem("d1_frog_item", 1));
}

TEST_F(InventoryTest, EveryChangeReachesTheScriptAndTheStore)
{
    // Lets an update left over from building the interface pass before the baseline is taken.
    Step(0.016f);
    const int before = InventoryUpdates();
    Panel().AddItem("key", 1);
    Step(0.016f);
    EXPECT_EQ(InventoryUpdates(), before + 1);
    // A step without a change must raise nothing.
    Step(0.016f);
    EXPECT_EQ(InventoryUpdates(), before + 1);
    Panel().AddItem("key", 3);
    Step(0.016f);
    EXPECT_EQ(InventoryUpdates(), before + 2);
    EXPECT_EQ(mStore->itemCounts["key"], 4);
}

TEST_F(InventoryTest, HidingTheInterfaceLandsEveryFlyingItem)
{
    cMatrix start, target;
    target.Translation({500, 50, 0});
    mGui->AddFlyingItem(cFlyingItem("coin", 3, cGSceneItemRef(), start, target, 0.0f));
    // No time is stepped: hiding itself must credit all 3 coins, or they would be lost with the
    // flight.
    mGui->Hide();
    EXPECT_TRUE(mGui->GetFlyingItems().empty());
    EXPECT_EQ(mStore->itemCounts["coin"], 3);
}

TEST(FlyingItem, AZeroDistanceHasArrivedAndHoldsThenEnds)
{
    cMatrix at;
    at.Translation({10, 20, 0});
    cFlyingItem item("x", 1, cGSceneItemRef(), at, at, 0.0f);
    EXPECT_FLOAT_EQ(item.GetDuration(), 0.0f);
    // True means the item is still there: it rests at its target after 0.1 s and is over by 0.35 s
    // in total.
    EXPECT_TRUE(item.Step(0.1f));
    EXPECT_FLOAT_EQ(item.GetPoint().x, 10.0f);
    EXPECT_FLOAT_EQ(item.GetPoint().y, 20.0f);
    EXPECT_FALSE(item.Step(0.25f));
}

TEST(FlyingItem, TheArcBulgesTowardPositiveYInTheMiddle)
{
    cMatrix start, target;
    target.Translation({800, 0, 0});
    cFlyingItem item("x", 1, cGSceneItemRef(), start, target, 0.0f);
    // A distance of 800 takes 1 s, so a step of 0.5 s lands on the middle: x 400, with y raised by
    // 100.
    EXPECT_FLOAT_EQ(item.GetDuration(), 1.0f);
    item.Step(0.5f);
    EXPECT_NEAR(item.GetPoint().x, 400.0f, 0.01f);
    EXPECT_NEAR(item.GetPoint().y, 100.0f, 0.01f);
}

} // namespace

namespace {

TEST_F(InventoryTest, ReserveSlotGivesNullWhenEverySlotIsTaken)
{
    for (int i = 0; i < 12; ++i)
        Panel().AddItem("item" + std::to_string(i), 1);
    // A full strip still returns the slot an item already has; only a new item gets null, which
    // callers must expect.
    EXPECT_EQ(Panel().ReserveSlot("item3"), Panel().FindSlot("item3"));
    EXPECT_EQ(Panel().ReserveSlot("another"), nullptr);
    // The game's count and flight questions reach the panel.
    EXPECT_EQ(mGame->GetInventoryCount("item3"), 1);
    EXPECT_FALSE(mGame->IsItemFlying("item3"));
}

TEST_F(InventoryTest, ALoadedStoreGivesTheInterfaceItsDayAndButtons)
{
    mStore->variables["global"]["CurDayName"] = "day1";
    // Entry 3 belongs to the diary and is on; the goals button takes one of the zeros.
    mStore->buttonStates = {1, 0, 0, 1};
    mGame->OnProgressLoaded(*mStore);
    EXPECT_NE(mGui->GetMap(), nullptr);
    EXPECT_FALSE(Find("goals")->IsEnabled());
    EXPECT_TRUE(Find("diary")->IsEnabled());
    // Loading creates the day's map but does not open it.
    EXPECT_FALSE(mGui->TestMode(cGameInterface::kMapOpen));
}

TEST_F(InventoryTest, TheHoveredItemsLabelGoesWithTheItem)
{
    cTextManager::GetInstance()->AddText(cNameId("inventory"), cNameId("inventory"), cNameId("key"), u"Iron key");
    Panel().AddItem("key", 1);
    Settle();
    cInventorySlot* slot = Panel().FindSlot("key");
    Panel().SetHoveredSlot(slot);
    EXPECT_EQ(mGui->GetCursorText(), u"Iron key");
    // Picked, then carried over the location, where the strip takes no
    // input: the label stays with the held item until it is used.
    slot->SetPickCount(1);
    Panel().Pick(slot);
    EXPECT_EQ(mGui->GetCursorText(), u"Iron key");
    Panel().AddItem("key", -1); // used on the lock
    Panel().Pick(nullptr);
    // The label must go at the release itself, before any update removes the emptied slot.
    EXPECT_EQ(mGui->GetCursorText(), u"");
    Settle();
    EXPECT_EQ(Panel().FindSlot("key"), nullptr);
    EXPECT_EQ(mGui->GetCursorText(), u"");

    // A loaded game rebuilds the strip; the label of its hovered slot goes.
    Panel().AddItem("key", 1);
    Settle();
    Panel().SetHoveredSlot(Panel().FindSlot("key"));
    // Without a label here, the empty text checked after the rebuild would prove nothing.
    ASSERT_EQ(mGui->GetCursorText(), u"Iron key");
    Panel().Rebuild();
    EXPECT_EQ(Panel().GetHoveredSlot(), nullptr);
    EXPECT_EQ(mGui->GetCursorText(), u"");
}

} // namespace
