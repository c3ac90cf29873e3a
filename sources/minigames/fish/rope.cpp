/*
 * Springs add equal and opposite pulls to the forces of their two end points, and each point then
 * turns its summed force into motion. Neither step clears fx and fy, so the sum carries over until
 * something else resets it.
 */
#include "sources/minigames/fish/rope.h"

#include "sources/objects/line_render.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaxStep = 0.01875f;
constexpr float kStiffness = 0.001f;
constexpr float kDragX = 2.5f;
constexpr float kDragY = 3.5f;

} // namespace

void RopePoint::Integrate(float dt)
{
    const float h = std::min(dt, kMaxStep);
    const float s = h * 1000.0f;
    ax = fx / mass;
    ay = fy / mass;
    vx += ax * s;
    vy += ay * s;
    x += vx * s;
    y += vy * s;
    vx -= h * vx / mass * kDragX;
    vy -= h * vy / mass * kDragY;
}

RopeSpring::RopeSpring(RopePoint& a, RopePoint& b, cLineSegment* line)
    : first(&a), second(&b), restLength(std::hypot(b.x - a.x, b.y - a.y)), segment(line)
{}

void RopeSpring::Apply(float z)
{
    float dx = second->x - first->x;
    float dy = second->y - first->y;
    const float length = std::hypot(dx, dy);
    // Points that coincide have no direction between them; dx and dy then stay near zero, so the
    // spring pulls almost nothing instead of dividing by zero.
    if (length >= 0.0001f) {
        dx /= length;
        dy /= length;
    }
    const float pull = (length - restLength) * kStiffness;
    first->fx += dx * pull;
    first->fy += dy * pull;
    second->fx -= dx * pull;
    second->fy -= dy * pull;
    if (segment) {
        segment->a = {first->x, first->y, z};
        segment->b = {second->x, second->y, z};
    }
}
