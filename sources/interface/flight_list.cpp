/*
 * Holds the items on their way to the inventory strip and adds the count of each named one to the
 * strip as it leaves the list. Update lands those whose Step has ended; LandAll lands the rest at
 * once.
 */
#include "sources/interface/flight_list.h"

#include "sources/interface/inventory_panel.h"

#include <algorithm>

void cFlightList::Add(const std::string& item, int32_t count, const cMatrix& start, const cMatrix& target)
{
    cGSceneItemRef picture;
    picture.SetByName(cQualifiedName("inventory." + item));
    Add(cFlyingItem(item, count, picture, start, target, 0.0f));
}

bool cFlightList::IsFlying(const std::string& item) const
{
    return std::any_of(mFlying.begin(), mFlying.end(),
                       [&](const cFlyingItem& flying) { return flying.GetItem() == item; });
}

void cFlightList::LandAll()
{
    std::vector<cFlyingItem> landing;
    // The list is emptied before the first AddItem, so a call back into it would find no flights.
    landing.swap(mFlying);
    for (const cFlyingItem& item : landing)
        if (!item.GetItem().empty())
            mInventory.AddItem(item.GetItem(), item.GetPayload());
}

void cFlightList::Update(float dt)
{
    for (size_t i = 0; i < mFlying.size();) {
        if (mFlying[i].Step(dt)) {
            ++i;
            continue;
        }
        // Taken out before AddItem is called. The index stays put because erase moves the next
        // item into its place: when the second of three lands, i remains 1 and names the former
        // third.
        const cFlyingItem landed = std::move(mFlying[i]);
        mFlying.erase(mFlying.begin() + static_cast<std::ptrdiff_t>(i));
        if (!landed.GetItem().empty())
            mInventory.AddItem(landed.GetItem(), landed.GetPayload());
    }
}

void cFlightList::Draw()
{
    for (cFlyingItem& item : mFlying)
        item.Draw();
}
