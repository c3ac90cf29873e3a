/*
 * Stores the link letters of the puzzle cells, turns them and searches for routes from the hub.
 * HubSearch clears the shared visited flags, marks the hub and tries its four neighbours with the
 * recursive FindPath, which passes from cell to cell only where both sides hold the joining
 * letters. FindPath does not clear the flags itself, so a direct caller has to run ClearVisited
 * first. OffsetPath does not depend on the grid; it turns a finished route into a parallel line.
 */
#include "sources/minigames/cracknet/crack_net_grid.h"

#include <cmath>

namespace {

constexpr const char kLinks[] = "urdl";

// The link on the neighbour's side that meets this one.
char Opposite(char letter)
{
    switch (letter) {
    case 'u': return 'd';
    case 'r': return 'l';
    case 'd': return 'u';
    default: return 'r';
    }
}

cVector3 Unit(const cVector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The last route point has no next step, so OffsetPath gets a zero direction from here and
    // shifts no corner there.
    if (length <= 0.0001f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

cVector3 Minus(const cVector3& a, const cVector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Dot(const cVector3& a, const cVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

bool HasLink(const std::string& cell, char letter)
{
    for (size_t i = 0; i < cell.size() && i < 4; ++i)
        if (cell[i] == letter)
            return true;
    return false;
}

void RotateLinks(std::string& cell)
{
    for (size_t i = 0; i < cell.size() && i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            if (cell[i] == kLinks[k]) {
                // The break matters: without it later passes would match the new letter again, and
                // every letter would end as 'u'.
                cell[i] = kLinks[(k + 1) % 4];
                break;
            }
}

void OffsetPath(float offset, const std::vector<cVector3>& route, std::vector<cVector3>& out)
{
    out.clear();
    if (route.empty())
        return;
    cVector3 p = route[0];
    if (route.size() > 1) {
        const cVector3 step = Minus(route[1], route[0]);
        if (std::fabs(step.x) > 0.01f)
            p.y -= offset;
        else if (std::fabs(step.y) > 0.01f)
            p.x += offset;
    }
    out.push_back(p);
    for (size_t i = 1; i < route.size(); ++i) {
        const cVector3& c = route[i];
        const cVector3& next = i + 1 < route.size() ? route[i + 1] : c;
        const cVector3 a = Unit(Minus(c, route[i - 1]));
        const cVector3 b = Unit(Minus(next, c));
        cVector3 q = c;
        // Corners move inwards by the same 5 units the tracks lie apart.
        if (std::fabs(a.x) > 0.01f) {
            q.y = out.back().y;
            const cVector3 e = Unit(Minus({c.x, q.y, c.z}, c));
            // Example with offset 5: the route (0, 0), (90, 0), (90, 90) starts at (0, -5). At the
            // corner e is (0, -1) and b is (0, 1), so x becomes 90 + 5 = 95 and the next leg runs
            // along x = 95. With offset -5 the corner falls at (85, 5).
            q.x = c.x - Dot(e, b) * 5.0f * a.x;
        }
        if (std::fabs(a.y) > 0.01f) {
            q.x = out.back().x;
            const cVector3 e = Unit(Minus({q.x, q.y, c.z}, c));
            q.y = q.y - Dot(e, b) * 5.0f * a.y;
        }
        out.push_back(q);
    }
}

void CrackNetGrid::Clear()
{
    for (auto& column : mCells)
        for (std::string& cell : column)
            cell.clear();
    ClearVisited();
}

void CrackNetGrid::ClearVisited()
{
    for (auto& column : mVisited)
        column.fill(false);
}

bool CrackNetGrid::FindPath(uint32_t x, uint32_t y, uint32_t targetX, uint32_t targetY, std::vector<cVector3>* route,
                            size_t* count)
{
    if (x >= kColumns || y >= kRows || mVisited[x][y])
        return false;
    if (x == targetX && y == targetY)
        return true;
    // The flag stays set after a failed branch: a cell that led nowhere is not tried again, and
    // loops of conduit come to an end.
    mVisited[x][y] = true;
    if (route && count) {
        if (*count >= kRouteRoom)
            return false;
        if (route->size() <= *count)
            route->resize(*count + 1);
        (*route)[*count] = {float(x), float(y), 0.0f};
        ++*count;
    }
    struct Step {
        char link;
        int dx, dy;
    };
    static constexpr Step kSteps[] = {{'u', 0, -1}, {'r', 1, 0}, {'d', 0, 1}, {'l', -1, 0}};
    const std::string& cell = mCells[x][y];
    // The order is fixed, and the first route found is kept even if a shorter one exists.
    for (const Step& s : kSteps) {
        const int nx = int(x) + s.dx, ny = int(y) + s.dy;
        if (!HasLink(cell, s.link) || nx < 0 || ny < 0 || nx >= int(kColumns) || ny >= int(kRows))
            continue;
        if (!HasLink(mCells[nx][ny], Opposite(s.link)))
            continue;
        const size_t before = count ? *count : 0;
        if (FindPath(uint32_t(nx), uint32_t(ny), targetX, targetY, route, count))
            return true;
        if (count)
            *count = before;
    }
    return false;
}

bool CrackNetGrid::HubSearch(uint32_t targetX, uint32_t targetY, std::vector<cVector3>* route)
{
    ClearVisited();
    // Keeps a branch from running back through the hub into another side.
    mVisited[kHubX][kHubY] = true;
    size_t count = 0;
    if (route) {
        route->assign(1, {float(kHubX), float(kHubY), 0.0f});
        count = 1;
    }
    bool found = false;
    struct Side {
        char link;
        uint32_t x, y;
    };
    static constexpr Side kSides[] = {{'u', 3, 1}, {'r', 4, 2}, {'d', 3, 3}, {'l', 2, 2}};
    for (const Side& s : kSides) {
        if (!HasLink(mCells[kHubX][kHubY], s.link) || !HasLink(mCells[s.x][s.y], Opposite(s.link)))
            continue;
        const size_t before = count;
        if (FindPath(s.x, s.y, targetX, targetY, route, route ? &count : nullptr)) {
            found = true;
            break;
        }
        count = before;
    }
    // FindPath can leave entries of dropped branches behind count. The cut removes them, and after
    // a failed search only the hub remains.
    if (route)
        route->resize(found ? count : 1);
    return found;
}
