/*
 * Runs groups of emitters: it owns their records, keeps each group's timeline, steps the active
 * emitters and implements the public group members on the record that GroupOf finds. StepGroup
 * takes the clock less the time spent paused and compares it with startTime, lastTime and
 * timeLineLen to decide on births and looping. A handle is part of its emitter's record, so
 * emitters are found by address and reordering the list leaves handles valid. Sub-emitter links
 * are plain pointers to such handles, so copying a group must redirect them, and each step that
 * runs drops those leading out of the group.
 */
#include "flume/source/clock.h"
#include "flume/source/emitter.h"
#include "flume/source/group_file.h"
#include "flume/source/ids.h"
#include "flume/source/library.h"
#include "flume/source/os_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace flume {
namespace {

// The vectors need not have unit length, but neither may be zero. The clamp is needed because
// rounding can give a cosine just above 1, for which acos returns NaN.
float AngleBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const float q = D3DXVec3Dot(&a, &b) / std::sqrt(D3DXVec3Dot(&a, &a) * D3DXVec3Dot(&b, &b));
    return std::acos(std::clamp(q, -1.0f, 1.0f));
}

// The rotation that brings the Y axis onto d.
D3DXMATRIX RotationYOnto(const D3DXVECTOR3& d)
{
    const D3DXVECTOR3 y(0, 1, 0);
    // This is the cross product of Y and d, the axis that turns one onto the other. For d = (1, 0,
    // 0) it is (0, 0, -1) with an angle of 90 degrees.
    const D3DXVECTOR3 axis(d.z, 0, -d.x);
    D3DXMATRIX m;
    D3DXMatrixRotationAxis(&m, &axis, AngleBetween(y, d));
    return m;
}

// Measures how far the transform is turned about its own Y axis. It builds the plain rotation with
// the same Y row and takes the angle between the two X rows; the Z row of the plain rotation gives
// the sign. A turn of +30 degrees about Y has the X row (0.866, 0, -0.5), whose product with Z is
// -0.5, so the result is +30 degrees, in radians.
float GroupSpinAngle(const D3DXMATRIX& t)
{
    const D3DXVECTOR3 r1(t.m[0][0], t.m[0][1], t.m[0][2]);
    const D3DXVECTOR3 r2(t.m[1][0], t.m[1][1], t.m[1][2]);
    const D3DXMATRIX m = RotationYOnto(r2);
    const D3DXVECTOR3 m1(m.m[0][0], m.m[0][1], m.m[0][2]);
    const D3DXVECTOR3 m3(m.m[2][0], m.m[2][1], m.m[2][2]);
    const float angle = AngleBetween(r1, m1);
    return D3DXVec3Dot(&r1, &m3) < 0.0f ? angle : -angle;
}

// Compares addresses without reading through h, so h may belong to an emitter that no longer
// exists.
bool HoldsEmitter(const GroupRecord& g, const IEmitter* h)
{
    for (const EmitterPtr& e : g.emitters)
        if (&e->handle == h)
            return true;
    return false;
}

int IndexOfEmitter(const GroupRecord& g, const IEmitter* h)
{
    for (size_t i = 0; i < g.emitters.size(); ++i)
        if (&g.emitters[i]->handle == h)
            return static_cast<int>(i);
    return -1;
}

// When several emitters share a name, the first in list order is found.
int IndexOfEmitter(const GroupRecord& g, const char* name)
{
    if (!name)
        return -1;
    for (size_t i = 0; i < g.emitters.size(); ++i)
        if (SameName(g.emitters[i]->name.c_str(), name))
            return static_cast<int>(i);
    return -1;
}

// Up means towards index 0. A failed lookup passes -1 and is ignored, as is the first emitter. The
// swap exchanges owning pointers, so the records and their handles stay where they are in memory.
void MoveUp(GroupRecord& g, int index)
{
    if (index > 0)
        std::swap(g.emitters[static_cast<size_t>(index)], g.emitters[static_cast<size_t>(index) - 1]);
}

void MoveDown(GroupRecord& g, int index)
{
    if (index >= 0 && static_cast<size_t>(index) + 1 < g.emitters.size())
        std::swap(g.emitters[static_cast<size_t>(index)], g.emitters[static_cast<size_t>(index) + 1]);
}

} // namespace

GroupPtr NewGroup(const char* name)
{
    GroupPtr g(new GroupRecord);
    g->id = NextId();
    g->name = name ? name : "";
    g->startTime = g->lastTime = ClockNow();
    return g;
}

// The copy begins a timeline of its own and does not take over the name, the file path or the
// pause state.
GroupPtr CopyGroup(const GroupRecord& s)
{
    GroupPtr g(new GroupRecord);
    g->transform = s.transform;
    g->timeLineLen = s.timeLineLen;
    g->loop = s.loop;
    g->scale = s.scale;
    g->userData = s.userData;
    g->startTime = g->lastTime = ClockNow();
    g->id = NextId();
    for (const EmitterPtr& e : s.emitters) {
        EmitterPtr copy = NewBareEmitter();
        CopyEmitterInto(*e, *copy);
        g->emitters.push_back(std::move(copy));
    }
    // Needs a second pass, since a link may lead to an emitter later in the list. Copies keep the
    // source order, so the target's index in s is also the index of its copy: a link to the third
    // source emitter becomes one to the third copy.
    for (EmitterPtr& e : g->emitters) {
        const int j = IndexOfEmitter(s, e->subEmitter);
        if (j >= 0)
            e->subEmitter = &g->emitters[static_cast<size_t>(j)]->handle;
    }
    return g;
}

// Empties the group but keeps its id, name, scale and timeline settings.
void ReleaseGroupContents(GroupRecord& g)
{
    std::vector<const IEmitter*> dying;
    for (const EmitterPtr& e : g.emitters)
        dying.push_back(&e->handle);
    // Must come before the list is cleared, while the records behind these handles still exist.
    if (!dying.empty())
        ForgetEmitters([&](const IEmitter* h) { return std::find(dying.begin(), dying.end(), h) != dying.end(); });
    g.emitters.clear();
    g.userData.clear();
    g.transform = IdentityMatrix();
    g.totalParticleCount = 0;
}

void StepGroup(GroupRecord& g)
{
    if (g.paused)
        return;
    // The unsigned differences read as signed values stay right when the clock wraps: with
    // lastTime 0xFFFFFFF0 and t 0x10, dt is 32.
    const uint32_t t = ClockNow() - g.pausedTotal;
    const int32_t dt = static_cast<int32_t>(t - g.lastTime);
    const int32_t age = static_cast<int32_t>(t - g.startTime);
    if (dt < 1)
        return;
    // With a length of 1000, an age of 1000 still allows births, while 1005 restarts. The
    // restarting step itself has no births; the counters are reset after the update and startTime
    // becomes t, so the extra 5 ms are not carried into the next round.
    const bool restart = g.loop && age > g.timeLineLen;
    g.spinAngle = GroupSpinAngle(g.transform);
    g.totalParticleCount = 0;
    // Foreign sub-emitters go before any emitter runs, so no copy is made of one.
    for (EmitterPtr& e : g.emitters)
        if (e->subEmitter && !HoldsEmitter(g, e->subEmitter))
            e->subEmitter = nullptr;
    // Holds back births alone. A hidden, locked or finished group still updates, so particles
    // already alive run on to their end.
    const bool births = age <= g.timeLineLen && g.visible && !g.bornLocked;
    for (EmitterPtr& e : g.emitters) {
        // Set before the active test, so inactive emitters receive the angle too.
        e->spinAngle = g.spinAngle;
        if (!e->active)
            continue;
        UpdateEmitter(*e, static_cast<float>(dt), static_cast<float>(g.timeLineLen), g.transform, g.scale, births, 0);
        if (restart) {
            e->emitterTime = 0;
            e->birthAccumulator = 0;
            e->bornCount = 0;
        }
        g.totalParticleCount += e->liveCount;
    }
    g.lastTime = t;
    if (restart)
        g.startTime = t;
}

} // namespace flume

using namespace flume;

// Every member receives the slot number as its object; GroupOf looks the
// group up and answers null for an empty slot or a value beyond the table.
#define FLUME_GROUP_OR(fallback)                                                                                       \
    GroupRecord* g = GroupOf(this);                                                                                    \
    if (!g)                                                                                                            \
        return fallback;

IEmitterGroup::IEmitterGroup() : mRecord(nullptr) {}

IEmitterGroup& IEmitterGroup::operator=(const IEmitterGroup& other)
{
    mRecord = other.mRecord;
    return *this;
}

IEmitterGroup::~IEmitterGroup()
{
    mRecord = nullptr;
}

// An occupied slot is not enough: the group in it must also carry the id asked for.
bool IEmitterGroup::IsExist(uint32_t id)
{
    GroupRecord* g = GroupOf(this);
    return g && g->id == id;
}

uint32_t IEmitterGroup::GetID()
{
    FLUME_GROUP_OR(0);
    return g->id;
}

const char* IEmitterGroup::GetName()
{
    FLUME_GROUP_OR("");
    return g->name.c_str();
}

void IEmitterGroup::SetName(const char* name)
{
    FLUME_GROUP_OR();
    g->name = CutName(name, kNameLength);
}

const char* IEmitterGroup::GetFilePath()
{
    FLUME_GROUP_OR("");
    return g->filePath.c_str();
}

float IEmitterGroup::GetScale()
{
    FLUME_GROUP_OR(0.0f);
    return g->scale;
}

void IEmitterGroup::SetScale(float scale)
{
    FLUME_GROUP_OR();
    g->scale = scale;
}

bool IEmitterGroup::IsVisible()
{
    FLUME_GROUP_OR(false);
    return g->visible;
}

void IEmitterGroup::Show()
{
    FLUME_GROUP_OR();
    g->visible = true;
}

void IEmitterGroup::Hide()
{
    FLUME_GROUP_OR();
    g->visible = false;
}

int IEmitterGroup::GetTotalParticleCount()
{
    FLUME_GROUP_OR(0);
    return g->totalParticleCount;
}

// A second call while paused keeps the first pauseStart, so the whole pause is counted.
void IEmitterGroup::Pause()
{
    FLUME_GROUP_OR();
    if (!g->paused) {
        g->paused = true;
        g->pauseStart = ClockNow();
    }
}

void IEmitterGroup::UnPause()
{
    FLUME_GROUP_OR();
    if (g->paused) {
        g->paused = false;
        // StepGroup subtracts this sum from the clock. A first pause from 5000 to 8000 adds 3000,
        // so group time goes on from 5000 without a jump.
        g->pausedTotal += ClockNow() - g->pauseStart;
    }
}

void IEmitterGroup::LockBorn()
{
    FLUME_GROUP_OR();
    g->bornLocked = true;
}

void IEmitterGroup::UnLockBorn()
{
    FLUME_GROUP_OR();
    g->bornLocked = false;
}

// Also moves startTime and lastTime to now, even when the loop setting does not change.
void IEmitterGroup::SetLoop(bool loop)
{
    FLUME_GROUP_OR();
    g->startTime = g->lastTime = ClockNow();
    g->loop = loop;
}

bool IEmitterGroup::IsLoop()
{
    FLUME_GROUP_OR(false);
    return g->loop;
}

// Concerns the timeline only; particles may still be alive. A looping group is never finished.
bool IEmitterGroup::IsFinish()
{
    FLUME_GROUP_OR(false);
    return static_cast<int32_t>(ClockNow() - g->startTime) > g->timeLineLen && !g->loop;
}

void IEmitterGroup::Stop()
{
    FLUME_GROUP_OR();
    g->loop = false;
    // Places the start so that the age at lastTime is one past the end. With lastTime 5000 and a
    // length of 2000, startTime becomes 2999 and the age 2001. Births end, while live particles
    // are left to run out.
    g->startTime = g->lastTime - static_cast<uint32_t>(g->timeLineLen) - 1u;
}

int IEmitterGroup::GetTimeLineLen()
{
    FLUME_GROUP_OR(0);
    return g->timeLineLen;
}

void IEmitterGroup::SetTimeLineLen(int ms)
{
    FLUME_GROUP_OR();
    g->startTime = g->lastTime = ClockNow();
    g->timeLineLen = ms;
}

// A full restart: besides the timeline it removes the particles, resets the emitters' counters and
// ends a pause.
void IEmitterGroup::Start(int ms, bool loop)
{
    FLUME_GROUP_OR();
    g->startTime = g->lastTime = ClockNow();
    g->timeLineLen = ms;
    g->loop = loop;
    for (EmitterPtr& e : g->emitters) {
        e->emitterTime = 0;
        e->birthAccumulator = 0;
        e->bornCount = 0;
        e->liveTotal = 0;
        ClearParticles(*e);
    }
    // startTime is now a plain clock reading, so earlier pause time must not be subtracted any
    // more, or group time would lie before the start.
    g->pausedTotal = 0;
    g->paused = false;
}

int IEmitterGroup::GetUserDataSize()
{
    FLUME_GROUP_OR(0);
    return static_cast<int>(g->userData.size());
}

void IEmitterGroup::GetUserData(void* buffer)
{
    FLUME_GROUP_OR();
    if (buffer && !g->userData.empty())
        std::memcpy(buffer, g->userData.data(), g->userData.size());
}

void IEmitterGroup::SetUserData(const void* data, int size)
{
    FLUME_GROUP_OR();
    AssignUserData(g->userData, data, size);
}

void IEmitterGroup::GetPosition(D3DXVECTOR3* out)
{
    FLUME_GROUP_OR();
    *out = D3DXVECTOR3(g->transform.m[3][0], g->transform.m[3][1], g->transform.m[3][2]);
}

void IEmitterGroup::GetTransform(D3DXMATRIX* out)
{
    FLUME_GROUP_OR();
    *out = g->transform;
}

void IEmitterGroup::SetTransform(const D3DXMATRIX* m)
{
    FLUME_GROUP_OR();
    g->transform = *m;
}

void IEmitterGroup::SetTransform(const D3DXVECTOR3* position)
{
    FLUME_GROUP_OR();
    D3DXMatrixTranslation(&g->transform, position->x, position->y, position->z);
}

void IEmitterGroup::SetTransform(const D3DXVECTOR3* position, const D3DXVECTOR3* direction, float angle)
{
    FLUME_GROUP_OR();
    D3DXVECTOR3 d;
    D3DXVec3Normalize(&d, direction);
    const D3DXMATRIX r1 = RotationYOnto(d);
    D3DXMATRIX r2, t, r12;
    D3DXMatrixRotationAxis(&r2, &d, angle);
    D3DXMatrixTranslation(&t, position->x, position->y, position->z);
    // With row vectors the left factor acts first: bring Y onto the direction, turn about that
    // direction, then move. The translation must come last, or the rotations would swing the
    // position around the origin.
    D3DXMatrixMultiply(&r12, &r1, &r2);
    D3DXMatrixMultiply(&g->transform, &r12, &t);
}

int IEmitterGroup::GetEmitterCount()
{
    FLUME_GROUP_OR(0);
    return static_cast<int>(g->emitters.size());
}

IEmitter* IEmitterGroup::GetEmitter(int index)
{
    FLUME_GROUP_OR(nullptr);
    if (index < 0 || static_cast<size_t>(index) >= g->emitters.size())
        return nullptr;
    return &g->emitters[static_cast<size_t>(index)]->handle;
}

IEmitter* IEmitterGroup::GetEmitter(const char* name)
{
    FLUME_GROUP_OR(nullptr);
    const int index = IndexOfEmitter(*g, name);
    return index >= 0 ? &g->emitters[static_cast<size_t>(index)]->handle : nullptr;
}

// The list holds pointers to records, so the returned handle stays valid while further emitters
// are added.
IEmitter* IEmitterGroup::AddEmitter()
{
    FLUME_GROUP_OR(nullptr);
    g->emitters.push_back(NewDefaultEmitter());
    return &g->emitters.back()->handle;
}

IEmitter* IEmitterGroup::AddEmitter(const char* name)
{
    IEmitter* e = AddEmitter();
    if (e)
        e->SetName(name);
    return e;
}

IEmitter* IEmitterGroup::CopyEmitter(IEmitter* source)
{
    FLUME_GROUP_OR(nullptr);
    const EmitterRecord* s = RecordOf(source);
    if (!s)
        return nullptr;
    // The copy is complete before it joins the list, so the source may come from this group or
    // another. A sub-emitter link that leads out of this group is dropped by its next step.
    EmitterPtr copy = NewDefaultEmitter();
    CopyEmitterInto(*s, *copy);
    g->emitters.push_back(std::move(copy));
    return &g->emitters.back()->handle;
}

bool IEmitterGroup::DeleteEmitter(IEmitter* emitter)
{
    FLUME_GROUP_OR(false);
    if (!emitter)
        return false;
    // Matched by address first, so a stale handle is never read.
    for (auto it = g->emitters.begin(); it != g->emitters.end(); ++it) {
        if (&(*it)->handle == emitter) {
            // The local takes ownership, so the record has left the list when ForgetEmitters runs
            // but still exists until the return. The erase invalidates the iterator, so the loop
            // cannot go on.
            EmitterPtr dying = std::move(*it);
            g->emitters.erase(it);
            ForgetEmitters([emitter](const IEmitter* h) { return h == emitter; });
            return true;
        }
    }
    return false;
}

void IEmitterGroup::MoveEmitterUp(const char* name)
{
    FLUME_GROUP_OR();
    MoveUp(*g, IndexOfEmitter(*g, name));
}

void IEmitterGroup::MoveEmitterUp(IEmitter* emitter)
{
    FLUME_GROUP_OR();
    MoveUp(*g, IndexOfEmitter(*g, emitter));
}

void IEmitterGroup::MoveEmitterDown(const char* name)
{
    FLUME_GROUP_OR();
    MoveDown(*g, IndexOfEmitter(*g, name));
}

void IEmitterGroup::MoveEmitterDown(IEmitter* emitter)
{
    FLUME_GROUP_OR();
    MoveDown(*g, IndexOfEmitter(*g, emitter));
}

// The group itself stays in its slot and can be filled again.
void IEmitterGroup::Release()
{
    FLUME_GROUP_OR();
    ReleaseGroupContents(*g);
}

// Returns the file size in bytes, or 0 for an empty slot, a null path or a failed write.
int IEmitterGroup::SaveToFile(const char* path)
{
    FLUME_GROUP_OR(0);
    return path ? SaveGroupFile(*g, path) : 0;
}

// A successful load returns the size recorded in the file's header; failures are negative, and an
// empty slot gives the same -1 as a file not found.
int IEmitterGroup::LoadFromFile(const char* path)
{
    FLUME_GROUP_OR(-1);
    uint32_t size = 0;
    switch (LoadGroupFile(*g, path ? path : "", &size)) {
    case LoadStatus::Ok: return static_cast<int>(size);
    case LoadStatus::NotFound: return -1;
    case LoadStatus::BadVersion: return -2;
    case LoadStatus::BadData: return -3;
    }
    return -3;
}
