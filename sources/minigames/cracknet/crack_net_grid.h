#pragma once
// The link grid of the crack-net puzzle: 7 columns by 5 rows of cells, each
// holding up to four link letters of "urdl" (up, right, down, left), with a
// depth-first search from the hub along matching links. Row 0 is the top
// row: "u" leads to y - 1.

#include "graphics/source/directx/vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Whether one of the cell's first four characters is the letter.
bool HasLink(const std::string& cell, char letter);
// Each link letter of the first four becomes the next one of "urdl", the
// last the first: a quarter turn clockwise.
void RotateLinks(std::string& cell);

// A parallel line at a distance beside a route of axis-parallel steps.
void OffsetPath(float offset, const std::vector<cVector3>& route, std::vector<cVector3>& out);

class CrackNetGrid {
public:
    static constexpr uint32_t kColumns = 7;
    static constexpr uint32_t kRows = 5;
    static constexpr uint32_t kHubX = 3;
    static constexpr uint32_t kHubY = 2;
    // A route holds at most this many points.
    static constexpr size_t kRouteRoom = 100;

    // Every cell empty, every flag clear.
    void Clear();
    void ClearVisited();
    std::string& Cell(uint32_t x, uint32_t y) { return mCells[x][y]; }
    const std::string& Cell(uint32_t x, uint32_t y) const { return mCells[x][y]; }

    // From (x, y) towards the target along matching links. With a route,
    // each visited cell before the target is written at count and counted;
    // the target itself is not added. A failed branch leaves the count.
    bool FindPath(uint32_t x, uint32_t y, uint32_t targetX, uint32_t targetY, std::vector<cVector3>* route,
                  size_t* count);
    // From the hub; with a route it starts with the hub and holds the cells
    // before the target.
    bool HubSearch(uint32_t targetX, uint32_t targetY, std::vector<cVector3>* route);

private:
    std::array<std::array<std::string, kRows>, kColumns> mCells;
    std::array<std::array<bool, kRows>, kColumns> mVisited{};
};
