/*
 * Implements the modifiers that vary emitter and particle values, and the two lists in which an
 * emitter keeps them. An IModifier is a thin handle onto a ModifierRecord; the pointers given out
 * by IEmitter are the handles inside the records, so they last until the modifier is deleted. The
 * Add methods build a record with ranges and a first diagram point, or copy an existing one, and
 * the IModifier methods then edit it. Point edits can raise yMax but do not lower it;
 * CorrectModifiers recomputes it and refits the input ranges of particle modifiers.
 */
#include "flume/source/emitter.h"
#include "flume/source/ids.h"

#include <algorithm>
#include <cstring>

namespace flume {

ModifierPtr NewBareModifier()
{
    ModifierPtr m(new ModifierRecord);
    m->id = NextId();
    return m;
}

// Copies the settings under a new id, while the diagram points keep the ids they had in the
// source.
ModifierPtr CopyModifier(const ModifierRecord& s, bool keepActive)
{
    ModifierPtr m(new ModifierRecord);
    m->axisX = s.axisX;
    m->axisY = s.axisY;
    m->xMin = s.xMin;
    m->xMax = s.xMax;
    m->yMin = s.yMin;
    m->yMax = s.yMax;
    m->formula = s.formula;
    m->type = s.type;
    std::copy(std::begin(s.formPoints), std::end(s.formPoints), std::begin(m->formPoints));
    m->form = s.form;
    // Without keepActive the copy is switched on even if the source is off.
    m->active = keepActive ? s.active : true;
    m->userData = s.userData;
    m->points = s.points;
    m->id = NextId();
    return m;
}

// Lowering the highest point leaves yMax as it was; CorrectModifiers(true) brings it down again
// for particle diagrams.
void RaiseYMax(ModifierRecord& m, float y)
{
    if (y > m.yMax)
        m.yMax = y;
}

} // namespace flume

using namespace flume;

namespace {

// The -1 for an unknown id fails ValidIndex, so the overloads taking an id can pass the result on
// unchecked.
int IndexOfPoint(const ModifierRecord& m, unsigned int id)
{
    for (size_t i = 0; i < m.points.size(); ++i)
        if (m.points[i].id == id)
            return static_cast<int>(i);
    return -1;
}

bool ValidIndex(const ModifierRecord& m, int index)
{
    return index >= 0 && static_cast<size_t>(index) < m.points.size();
}

D3DXVECTOR4 Point(const D3DXVECTOR3* v)
{
    return D3DXVECTOR4(v->x, v->y, v->z, 1.0f);
}

} // namespace

// Such a handle has no record yet; the methods use mRecord unchecked, so assign a real handle
// first.
IModifier::IModifier() : mRecord(nullptr) {}

// Rebinds the handle without copying settings: afterwards both handles edit the same record.
IModifier& IModifier::operator=(const IModifier& other)
{
    mRecord = other.mRecord;
    return *this;
}

void IModifier::GetUserData(void* buffer)
{
    if (buffer && !mRecord->userData.empty())
        std::memcpy(buffer, mRecord->userData.data(), mRecord->userData.size());
}

int IModifier::GetUserDataSize()
{
    return static_cast<int>(mRecord->userData.size());
}

void IModifier::SetUserData(const void* data, int size)
{
    AssignUserData(mRecord->userData, data, size);
}

unsigned int IModifier::AddPoint(float x, float y)
{
    auto& p = mRecord->points;
    size_t k = 0;
    // Searching from the right keeps the points ordered by x and puts a new point after those with
    // an equal x. With points at 0, 0.5 and 1, a new 0.5 gives k = 2; a new -1 finds no match,
    // keeps k = 0 and becomes the first point.
    for (size_t i = p.size(); i-- > 0;) {
        if (p[i].x <= x) {
            k = i + 1;
            break;
        }
    }
    const uint32_t id = NextId();
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(k), StoredDiagramPoint{id, x, y});
    RaiseYMax(*mRecord, y);
    return id;
}

void IModifier::DeleteDiagramPoint(int index)
{
    // Index 0 is refused so that the diagram keeps a first point, the one SetLeftValue changes.
    if (index > 0 && ValidIndex(*mRecord, index))
        mRecord->points.erase(mRecord->points.begin() + index);
}

void IModifier::DeleteDiagramPoint(unsigned int id)
{
    DeleteDiagramPoint(IndexOfPoint(*mRecord, id));
}

void IModifier::SetDiagramPoint(unsigned int id, const DiagramPoint* point)
{
    SetDiagramPoint(IndexOfPoint(*mRecord, id), point);
}

void IModifier::SetDiagramPoint(int index, const DiagramPoint* point)
{
    if (!point || !ValidIndex(*mRecord, index))
        return;
    // The stored id is replaced too, so the caller must fill in point->id. The point keeps its
    // place in the list, so x has to stay between its neighbours to preserve the order AddPoint
    // relies on.
    mRecord->points[static_cast<size_t>(index)] = {point->id, point->x, point->y};
    RaiseYMax(*mRecord, point->y);
}

int IModifier::GetDiagramPoint(unsigned int id, DiagramPoint* point)
{
    const int index = IndexOfPoint(*mRecord, id);
    if (index >= 0 && point) {
        const StoredDiagramPoint& p = mRecord->points[static_cast<size_t>(index)];
        *point = {p.x, p.y, p.id};
    }
    return index;
}

// Mirrors the overload above: that one takes an id and returns the index or -1, this one takes an
// index and returns the id or 0. Both accept a null point when just the return value is wanted.
unsigned int IModifier::GetDiagramPoint(int index, DiagramPoint* point)
{
    if (!ValidIndex(*mRecord, index))
        return 0;
    const StoredDiagramPoint& p = mRecord->points[static_cast<size_t>(index)];
    if (point)
        *point = {p.x, p.y, p.id};
    return p.id;
}

int IModifier::GetDiagramPointCount()
{
    return static_cast<int>(mRecord->points.size());
}

void IModifier::SetLeftValue(float y)
{
    if (mRecord->points.empty())
        return;
    mRecord->points[0].y = y;
    RaiseYMax(*mRecord, y);
}

float IModifier::GetDgmValue(float x)
{
    return DiagramValue(*mRecord, x);
}

bool IModifier::IsActive()
{
    return mRecord->active;
}
void IModifier::SetActive(bool active)
{
    mRecord->active = active;
}
MODFML IModifier::GetFormula()
{
    return static_cast<MODFML>(mRecord->formula);
}
void IModifier::SetFormula(MODFML formula)
{
    mRecord->formula = formula;
}
MODFORM IModifier::GetModForm()
{
    return static_cast<MODFORM>(mRecord->form);
}
MODTYPE IModifier::GetType()
{
    return static_cast<MODTYPE>(mRecord->type);
}
int IModifier::GetAxisX()
{
    return mRecord->axisX;
}
void IModifier::SetAxisX(int axis)
{
    mRecord->axisX = axis;
}
int IModifier::GetAxisY()
{
    return mRecord->axisY;
}
void IModifier::SetAxisY(int axis)
{
    mRecord->axisY = axis;
}

void IModifier::GetAxisXlimit(float* min, float* max)
{
    *min = mRecord->xMin;
    *max = mRecord->xMax;
}

void IModifier::SetAxisXlimit(float min, float max)
{
    mRecord->xMin = min;
    mRecord->xMax = max;
}

void IModifier::GetAxisYlimit(float* min, float* max)
{
    *min = mRecord->yMin;
    *max = mRecord->yMax;
}

void IModifier::SetAxisYlimit(float min, float max)
{
    mRecord->yMin = min;
    mRecord->yMax = max;
}

// Writes one, two or three points according to the form, and nothing for other forms, so room for
// three is enough.
void IModifier::GetFormPoints(D3DXVECTOR3* points)
{
    int used = 0;
    switch (mRecord->form) {
    case MODFORM_POINT: used = 1; break;
    case MODFORM_LINE: used = 2; break;
    case MODFORM_PLANE: used = 3; break;
    default: break;
    }
    for (int i = 0; i < used; ++i) {
        const D3DXVECTOR4& p = mRecord->formPoints[i];
        points[i] = D3DXVECTOR3(p.x, p.y, p.z);
    }
}

void IModifier::SetFormPoint(const D3DXVECTOR3* point)
{
    if (mRecord->axisY == MDFAXIS_PARTICLE_VORTEX)
        return; // a vortex turns about a line
    mRecord->form = MODFORM_POINT;
    mRecord->formPoints[0] = Point(point);
}

void IModifier::SetFormLine(const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    mRecord->form = MODFORM_LINE;
    mRecord->formPoints[0] = Point(a);
    mRecord->formPoints[1] = Point(b);
}

void IModifier::SetFormPlane(const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXVECTOR3* c)
{
    // Refusing here keeps the line that AddParticleModifier sets up for a vortex.
    if (mRecord->axisY == MDFAXIS_PARTICLE_VORTEX)
        return;
    mRecord->form = MODFORM_PLANE;
    mRecord->formPoints[0] = Point(a);
    mRecord->formPoints[1] = Point(b);
    mRecord->formPoints[2] = Point(c);
}

// Modifier lists of IEmitter.

namespace {

// Lists the accepted inputs; an axis not named here, such as MDFAXIS_PARTICLE_SIZE, is refused.
bool IsRefusedInput(int32_t axis)
{
    switch (axis) {
    case MDFAXIS_PARTICLE_SPEED:
    case MDFAXIS_PARTICLE_MASS:
    case MDFAXIS_PARTICLE_AGE:
    case MDFAXIS_PARTICLE_RED:
    case MDFAXIS_PARTICLE_GREEN:
    case MDFAXIS_PARTICLE_BLUE:
    case MDFAXIS_PARTICLE_ALPHA:
    case MDFAXIS_PARTICLE_SIZEX:
    case MDFAXIS_PARTICLE_SIZEY:
    case MDFAXIS_PARTICLE_DISTANCE: return false;
    default: return true;
    }
}

IModifier* ModifierAt(std::vector<ModifierPtr>& list, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    // The handle lives inside the separately allocated record, so its address survives growth of
    // the list.
    return &list[static_cast<size_t>(index)]->handle;
}

void RemoveModifier(std::vector<ModifierPtr>& list, IModifier* modifier)
{
    // Matched by address first, so a stale handle is never read.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&(*it)->handle == modifier) {
            list.erase(it);
            return;
        }
    }
}

} // namespace

int IEmitter::GetPartModifierCount()
{
    return static_cast<int>(mRecord->partModifiers.size());
}
int IEmitter::GetEmitModifierCount()
{
    return static_cast<int>(mRecord->emitModifiers.size());
}
IModifier* IEmitter::GetPartModifier(int index)
{
    return ModifierAt(mRecord->partModifiers, index);
}
IModifier* IEmitter::GetEmitModifier(int index)
{
    return ModifierAt(mRecord->emitModifiers, index);
}

IModifier* IEmitter::AddEmitterModifier(MDFAXIS_EMITTER axis, MODFML formula)
{
    // Must come before axis is used as an index into values. Time is the input of these modifiers,
    // so it cannot be their output as well.
    if (!IsEmitterAxis(axis) || axis == MDFAXIS_EMITTER_TIME)
        return nullptr;
    ModifierPtr m = NewBareModifier();
    const float value = mRecord->values[axis];
    m->axisX = MDFAXIS_EMITTER_TIME;
    m->axisY = axis;
    m->xMin = 0;
    m->xMax = 1;
    m->yMin = 0;
    m->yMax = value;
    m->formula = formula;
    m->type = MODTYPE_EMITTER;
    // The diagram starts from the current setting: with a value of 40, yMax is 40 and the one
    // point is (0, 40).
    m->points.push_back({NextId(), 0.0f, value});
    mRecord->emitModifiers.push_back(std::move(m));
    return &mRecord->emitModifiers.back()->handle;
}

IModifier* IEmitter::AddParticleModifier(MDFAXIS_PARTICLE axisX, MDFAXIS_PARTICLE axisY, MODFML formula)
{
    if (IsRefusedInput(axisX))
        return nullptr;
    ModifierPtr m = NewBareModifier();
    const float* v = mRecord->values;
    m->axisX = axisX;
    m->axisY = axisY;
    // The input range follows the emitter's settings: speeds from 2 to 5 give xMin 2 and xMax 5.
    // Inputs without such a pair get 0 to 1.
    switch (axisX) {
    case MDFAXIS_PARTICLE_SPEED: m->xMin = v[MDFAXIS_EMITTER_SPEEDMIN], m->xMax = v[MDFAXIS_EMITTER_SPEEDMAX]; break;
    case MDFAXIS_PARTICLE_MASS: m->xMin = v[MDFAXIS_EMITTER_MASSMIN], m->xMax = v[MDFAXIS_EMITTER_MASSMAX]; break;
    case MDFAXIS_PARTICLE_SIZEX:
    case MDFAXIS_PARTICLE_SIZEY: m->xMin = v[MDFAXIS_EMITTER_SIZEMIN], m->xMax = v[MDFAXIS_EMITTER_SIZEMAX]; break;
    default: m->xMin = 0, m->xMax = 1; break;
    }
    m->yMin = 0;
    m->yMax = 1;
    m->formula = formula;
    m->type = MODTYPE_PARTICLE;
    m->points.push_back({NextId(), 0.0f, 1.0f});
    // A vortex needs its line from the start, because SetFormPoint and SetFormPlane refuse to act
    // on one.
    if (axisY == MDFAXIS_PARTICLE_VORTEX) {
        m->form = MODFORM_LINE;
        m->formPoints[1] = D3DXVECTOR4(0, 1, 0, 1);
    }
    mRecord->partModifiers.push_back(std::move(m));
    return &mRecord->partModifiers.back()->handle;
}

IModifier* IEmitter::AddEmitterModifier(IModifier* source)
{
    const ModifierRecord* s = RecordOf(source);
    if (!s)
        return nullptr;
    // The copy is complete before the list grows, so the source may itself be in this list.
    mRecord->emitModifiers.push_back(CopyModifier(*s, false));
    return &mRecord->emitModifiers.back()->handle;
}

IModifier* IEmitter::AddParticleModifier(IModifier* source)
{
    const ModifierRecord* s = RecordOf(source);
    if (!s)
        return nullptr;
    // Axes and ranges are taken over as they stand; CorrectModifiers then fits speed, size and
    // mass ranges to this emitter.
    mRecord->partModifiers.push_back(CopyModifier(*s, false));
    return &mRecord->partModifiers.back()->handle;
}

void IEmitter::DeleteParticleModifier(IModifier* modifier)
{
    RemoveModifier(mRecord->partModifiers, modifier);
}
void IEmitter::DeleteEmitterModifier(IModifier* modifier)
{
    RemoveModifier(mRecord->emitModifiers, modifier);
}

void IEmitter::CorrectModifiers(bool recomputeYMax)
{
    auto& list = mRecord->partModifiers;
    // Has to run first, because the second loop multiplies by these yMax values.
    if (recomputeYMax) {
        for (ModifierPtr& m : list) {
            if (m->formula != MODFML_DIAGRAM)
                continue;
            // Starting at yMin keeps yMax from falling below it: with yMin 0, points at 0.5 and 2
            // give 2, and an empty diagram gives 0.
            float top = m->yMin;
            for (const StoredDiagramPoint& p : m->points)
                top = std::max(top, p.y);
            m->yMax = top;
        }
    }
    const float* v = mRecord->values;
    for (size_t i = 0; i < list.size(); ++i) {
        ModifierRecord& m = *list[i];
        if (m.axisX == MDFAXIS_PARTICLE_AGE)
            continue;
        float low = m.xMin, high = m.xMax;
        switch (m.axisX) {
        case MDFAXIS_PARTICLE_SPEED: low = v[MDFAXIS_EMITTER_SPEEDMIN], high = v[MDFAXIS_EMITTER_SPEEDMAX]; break;
        case MDFAXIS_PARTICLE_SIZE:
        case MDFAXIS_PARTICLE_SIZEX:
        case MDFAXIS_PARTICLE_SIZEY: low = v[MDFAXIS_EMITTER_SIZEMIN], high = v[MDFAXIS_EMITTER_SIZEMAX]; break;
        case MDFAXIS_PARTICLE_MASS: low = v[MDFAXIS_EMITTER_MASSMIN], high = v[MDFAXIS_EMITTER_MASSMAX]; break;
        default: break;
        }
        // Modifiers earlier in the list that write this input scale its range; later ones do not
        // count, so list order matters. With speeds from 2 to 10 and one earlier speed modifier of
        // yMin 0.5 and yMax 3, the range becomes 1 to 30.
        for (size_t j = 0; j < i; ++j) {
            if (list[j]->axisY == m.axisX) {
                low *= list[j]->yMin;
                high *= list[j]->yMax;
            }
        }
        m.xMin = low;
        m.xMax = high;
    }
}
