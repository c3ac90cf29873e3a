/*
 * Edits and reads an emitter's colour curve, a list of points each with a position, a colour and
 * an id. InsertColorPoint places a point by position and is shared with the group file reader; the
 * handle members find points by id for changes and by index for reading. The point at index 0 is
 * the left end of the curve and can be recoloured, but is neither moved nor deleted by its id.
 */
#include "flume/source/emitter.h"
#include "flume/source/ids.h"

namespace flume {

uint32_t InsertColorPoint(EmitterRecord& e, float position, float r, float g, float b)
{
    auto& c = e.colorPoints;
    size_t k = 0;
    // Searches from the back for the last point at or before position, so an equal position goes
    // after the existing one. With points at 0, 0.5 and 1, a new 0.5 lands at index 2.
    for (size_t i = c.size(); i-- > 0;) {
        if (c[i].position <= position) {
            k = i + 1;
            break;
        }
    }
    const uint32_t id = NextId();
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(k), ColorPoint{id, position, r, g, b});
    return id;
}

} // namespace flume

using namespace flume;

namespace {

ColorPoint* FindColorPoint(EmitterRecord& e, unsigned int id, size_t* index)
{
    for (size_t i = 0; i < e.colorPoints.size(); ++i) {
        if (e.colorPoints[i].id == id) {
            *index = i;
            return &e.colorPoints[i];
        }
    }
    return nullptr;
}

} // namespace

unsigned int IEmitter::ColorAddPoint(float position, float r, float g, float b)
{
    return InsertColorPoint(*mRecord, position, r, g, b);
}

void IEmitter::ColorSetPointPos(unsigned int id, float position, float r, float g, float b)
{
    size_t index = 0;
    ColorPoint* p = FindColorPoint(*mRecord, id, &index);
    if (!p)
        return;
    if (index != 0)
        p->position = position; // the left point keeps its place
    p->r = r;
    p->g = g;
    p->b = b;
}

// An unknown id is ignored like the left point, so a curve that has points never becomes empty
// here.
void IEmitter::ColorDeletePoint(unsigned int id)
{
    size_t index = 0;
    if (FindColorPoint(*mRecord, id, &index) && index != 0)
        mRecord->colorPoints.erase(mRecord->colorPoints.begin() + static_cast<std::ptrdiff_t>(index));
}

// An index out of range leaves every output untouched.
void IEmitter::ColorGetPoint(int index, int* id, float* position, float* r, float* g, float* b)
{
    if (index < 0 || static_cast<size_t>(index) >= mRecord->colorPoints.size())
        return;
    const ColorPoint& p = mRecord->colorPoints[static_cast<size_t>(index)];
    *id = static_cast<int>(p.id);
    *position = p.position;
    *r = p.r;
    *g = p.g;
    *b = p.b;
}

int IEmitter::ColorGetPointsCount()
{
    return static_cast<int>(mRecord->colorPoints.size());
}

void IEmitter::ColorSetLeftValue(float r, float g, float b)
{
    if (mRecord->colorPoints.empty())
        return;
    ColorPoint& p = mRecord->colorPoints.front();
    p.r = r;
    p.g = g;
    p.b = b;
}

void IEmitter::ColorGetDgmValue(float position, float* r, float* g, float* b)
{
    ColorLookup(*mRecord, position, r, g, b);
}
