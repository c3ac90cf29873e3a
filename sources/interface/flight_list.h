#pragma once
// The items flying into the inventory strip, stepped by the interface's
// update and drawn by its render; one that lands adds its count to the
// strip.

#include "graphics/source/directx/matrix.h"
#include "sources/interface/flying_item.h"

#include <cstdint>
#include <string>
#include <vector>

class cInventoryPanel;

class cFlightList {
public:
    explicit cFlightList(cInventoryPanel& inventory) : mInventory(inventory) {}
    cFlightList(const cFlightList&) = delete;
    cFlightList& operator=(const cFlightList&) = delete;

    void Add(cFlyingItem item) { mFlying.push_back(std::move(item)); }
    // Count pieces of the item fly from start to target with the picture
    // "inventory.<item>", at once.
    void Add(const std::string& item, int32_t count, const cMatrix& start, const cMatrix& target);
    bool IsFlying(const std::string& item) const;
    const std::vector<cFlyingItem>& GetItems() const { return mFlying; }
    // Every flight lands now (the interface hides or goes).
    void LandAll();
    void Update(float dt);
    void Draw();

private:
    cInventoryPanel& mInventory;
    std::vector<cFlyingItem> mFlying;
};
