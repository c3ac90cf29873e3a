/*
 * Reads and writes a group as a binary file: a header, the group settings, a table of offsets and
 * one block per emitter, which ends with its form points, colour points and modifiers. The writer
 * produces version 2.2 alone, while the reader accepts several layouts and uses the Version flags
 * to know which fields exist. Offsets of later data are written as zero and patched once known,
 * and the reader seeks to them. The format has no field tags, so both sides must handle the same
 * fields in the same order. Sub-emitters are stored as list indices and become pointers after all
 * emitters are loaded.
 */
#include "flume/source/group_file.h"

#include "flume/source/byte_stream.h"
#include "flume/source/clock.h"
#include "flume/source/emitter.h"
#include "flume/source/ids.h"
#include "flume/source/library.h"
#include "flume/source/os_files.h"

namespace flume {
namespace {

constexpr uint32_t kMagic = 0xFF0000FFu;
constexpr size_t kTextField = 255;
constexpr size_t kTextLength = 254;
// The writer stores three points whatever the form uses; the reader accepts other counts and keeps
// the first three.
constexpr int kStoredFormPoints = 3;

// What each accepted version stores.
struct Version {
    bool v1 = false;         // the additive field
    bool userData = false;   // group, emitter and modifier user data
    bool animation = false;  // animMode and animSpeed
    bool scroll = false;     // scroll speeds
    bool follow = false;     // the follow byte
    bool subEmitter = false; // the sub-emitter index in place of 8 ignored bytes
};

// Sets only the flags of fields the version has. Version 2.1, for example, has user data and
// animation but no scroll speeds and no sub-emitter index, and 1.1000 is read just like 1.2. For a
// pair not listed here, v is left unchanged.
bool AcceptVersion(uint32_t major, uint32_t minor, Version* v)
{
    if (major == 1 && (minor == 0 || minor == 1 || minor == 2 || minor == 1000)) {
        v->v1 = true;
        v->animation = minor != 0;
        v->follow = minor == 2 || minor == 1000;
        return true;
    }
    if (major == 2 && minor <= 2) {
        v->userData = minor >= 1;
        v->animation = minor >= 1;
        v->scroll = minor == 2;
        v->subEmitter = minor == 2;
        return true;
    }
    return false;
}

// An unknown form uses no points, so the modifier keeps the zero points it was created with.
int FormPointsUsed(int32_t form)
{
    switch (form) {
    case MODFORM_POINT: return 1;
    case MODFORM_LINE: return 2;
    case MODFORM_PLANE: return 3;
    default: return 0;
    }
}

bool ReadUserData(ByteReader& in, std::vector<uint8_t>* out)
{
    const uint32_t size = in.U32();
    return in.Bytes(out, size);
}

// Returns null when the data does not hold a whole modifier, and the caller then gives up the
// load.
ModifierPtr ReadModifier(ByteReader& in, const Version& version)
{
    ModifierPtr m = NewBareModifier();
    m->type = in.I32();
    m->axisX = in.I32();
    m->axisY = in.I32();
    m->xMin = in.F32();
    m->xMax = in.F32();
    m->yMin = in.F32();
    m->yMax = in.F32();
    m->formula = in.I32();
    m->form = in.I32();
    m->active = in.U8() != 0;
    const uint32_t stored = in.U32();
    // Each point takes three 4-byte floats. Checking the count against the data first also keeps a
    // damaged value from driving the loop billions of times.
    if (!in.Fits(stored, 12))
        return nullptr;
    D3DXVECTOR4 points[kStoredFormPoints] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    // Points beyond the third are still read, so that the stream ends up at the offset field that
    // follows them.
    for (uint32_t i = 0; i < stored; ++i) {
        const float x = in.F32(), y = in.F32(), z = in.F32();
        if (i < static_cast<uint32_t>(kStoredFormPoints))
            points[i] = D3DXVECTOR4(x, y, z, 1.0f);
    }
    // Points the file does not hold keep the default (origin).
    const int used = FormPointsUsed(m->form);
    // A vortex takes its stored points only from the line form; with a point or plane form they
    // are read but not used.
    const bool vortex = m->axisY == MDFAXIS_PARTICLE_VORTEX;
    if (used == 1 && !vortex) {
        m->formPoints[0] = points[0];
    } else if (used == 2) {
        m->formPoints[0] = points[0];
        m->formPoints[1] = points[1];
    } else if (used == 3 && !vortex) {
        for (int i = 0; i < 3; ++i)
            m->formPoints[i] = points[i];
    }
    const uint32_t pointsOffset = in.U32();
    if (version.userData && !ReadUserData(in, &m->userData))
        return nullptr;
    // The offset stands before the user data and leads past it to the diagram points.
    if (!in.Seek(pointsOffset))
        return nullptr;
    const uint32_t count = in.U32();
    if (!in.Fits(count, 8))
        return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const float x = in.F32(), y = in.F32();
        m->points.push_back({NextId(), x, y});
    }
    if (m->points.empty())
        m->points.push_back({NextId(), 0.0f, m->yMax}); // a curve needs its left point
    m->id = NextId();
    // The single reads above report nothing themselves, so this one test covers them all.
    if (in.Failed())
        return nullptr;
    return m;
}

// A failure can leave part of the list filled; ReadEmitter then discards the whole emitter.
bool ReadModifierList(ByteReader& in, const Version& version, std::vector<ModifierPtr>* list)
{
    const uint32_t count = in.U32();
    if (!in.Fits(count, 4)) // every block is far longer than this
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        ModifierPtr m = ReadModifier(in, version);
        if (!m)
            return false;
        list->push_back(std::move(m));
    }
    return true;
}

// Starts from a default emitter, so fields a version does not store keep usable values, such as
// the texture animation missing from version 1.0.
EmitterPtr ReadEmitter(ByteReader& in, const Version& version)
{
    EmitterPtr e = NewDefaultEmitter();
    const uint32_t formOffset = in.U32();
    float* v = e->values;
    // The order of the axes in this list and the next is the file's layout. It must match
    // WriteEmitter, or values would land on the wrong axes.
    for (int axis : {MDFAXIS_EMITTER_SPEEDMIN, MDFAXIS_EMITTER_SPEEDMAX, MDFAXIS_EMITTER_SIZEMIN,
                     MDFAXIS_EMITTER_SIZEMAX, MDFAXIS_EMITTER_LIFEMIN, MDFAXIS_EMITTER_LIFEMAX})
        v[axis] = in.F32();
    e->coneDirection.x = in.F32();
    e->coneDirection.y = in.F32();
    e->coneDirection.z = in.F32();
    e->coneDirection.w = 0.0f;
    for (int axis : {MDFAXIS_EMITTER_ANGLEMIN, MDFAXIS_EMITTER_ANGLEMAX, MDFAXIS_EMITTER_RATE, MDFAXIS_EMITTER_MASSMIN,
                     MDFAXIS_EMITTER_MASSMAX, MDFAXIS_EMITTER_ROTATIONMIN, MDFAXIS_EMITTER_ROTATIONMAX,
                     MDFAXIS_EMITTER_SPINMIN, MDFAXIS_EMITTER_SPINMAX})
        v[axis] = in.F32();
    e->maxParticles = in.I32();
    // The budget is not in the file and follows the stored maximum.
    e->particleBudget = e->maxParticles;
    e->id = NextId();
    const uint32_t textureCount = in.U32();
    if (!in.Fits(textureCount, kTextField))
        return nullptr;
    std::vector<std::string> names;
    for (uint32_t i = 0; i < textureCount; ++i)
        names.push_back(in.Text(kTextField, kTextLength));
    // The pointers are collected after all names are read, since growth of the vector could move
    // the strings. SetTextures makes its own copies, so both vectors can go afterwards.
    std::vector<const char*> list;
    for (const std::string& n : names)
        list.push_back(n.c_str());
    SetTextures(*e, static_cast<int>(list.size()), list.data());
    e->name = in.Text(kTextField, kTextLength);
    for (auto& row : e->localTransform.m)
        for (float& f : row)
            f = in.F32();
    // Passes over sixteen floats, which WriteEmitter fills with an identity matrix.
    in.Skip(16 * 4);
    e->renderMode = in.I32();
    e->flags = in.U32();
    // Kept as an index for now, because the target may not be loaded yet; -1 means none.
    if (version.subEmitter) {
        e->subEmitterIndex = in.I32();
    } else {
        e->subEmitterIndex = -1;
        in.Skip(8);
    }
    e->active = in.U32() == 1;
    // The version test must come first. It keeps the field from being read when the layout lacks
    // it, which would shift everything after it. The follow byte below relies on the same order.
    if (version.v1 && in.U32() != 0)
        e->flags |= EMITTERFLAGS_ADDITIVE;
    if (version.userData && !ReadUserData(in, &e->userData))
        return nullptr;
    if (version.animation) {
        e->textureParam.animMode = in.I32();
        e->textureParam.animSpeed = in.F32();
    }
    if (version.scroll) {
        e->textureParam.scrollSpeedU = in.F32();
        e->textureParam.scrollSpeedV = in.F32();
    }
    if (version.follow && in.U8() != 0)
        e->flags |= EMITTERFLAGS_FOLLOW;

    if (!in.Seek(formOffset))
        return nullptr;
    const uint32_t formCount = in.U32();
    // This also limits the allocation below to what the remaining bytes can fill.
    if (!in.Fits(formCount, 12))
        return nullptr;
    std::vector<D3DXVECTOR3> points(formCount);
    for (D3DXVECTOR3& p : points) {
        p.x = in.F32();
        p.y = in.F32();
        p.z = in.F32();
    }
    // Replaces the default origin point even when the file stores none, and such an emitter then
    // has no births.
    SetFormPoints(*e, static_cast<int>(points.size()), points.data(), 1.0f, nullptr);
    const uint32_t colorCount = in.U32();
    if (!in.Fits(colorCount, 16))
        return nullptr;
    if (colorCount > 0)
        e->colorPoints.clear(); // with none stored, the default white point stays
    for (uint32_t i = 0; i < colorCount; ++i) {
        const float pos = in.F32(), r = in.F32(), g = in.F32(), b = in.F32();
        // Points are placed by position, so their order in the file matters only between equal
        // positions.
        InsertColorPoint(*e, pos, r, g, b);
    }
    if (!ReadModifierList(in, version, &e->emitModifiers) || !ReadModifierList(in, version, &e->partModifiers))
        return nullptr;
    if (in.Failed())
        return nullptr;
    return e;
}

// Sets each stored sub-emitter index in list order, leaving out an index
// outside the list, the emitter itself, and any link that would close a
// cycle (the emitter step would otherwise nest copies without end).
void ResolveSubEmitters(GroupRecord& g)
{
    const size_t n = g.emitters.size();
    for (size_t i = 0; i < n; ++i) {
        EmitterRecord& e = *g.emitters[i];
        e.subEmitter = nullptr;
        const int32_t index = e.subEmitterIndex;
        if (index < 0 || static_cast<size_t>(index) >= n || static_cast<size_t>(index) == i)
            continue;
        const IEmitter* self = &e.handle;
        const IEmitter* walk = &g.emitters[static_cast<size_t>(index)]->handle;
        bool cycle = false;
        // Follows the links accepted so far, starting at the wanted target. If emitter 0 names 1
        // and emitter 1 names 0, the first link is set, and the walk for the second reaches
        // emitter 1 itself, so that link is left out. The step limit bounds the walk to the size
        // of the list.
        for (size_t steps = 0; walk && steps <= n; ++steps) {
            if (walk == self) {
                cycle = true;
                break;
            }
            walk = RecordOf(walk)->subEmitter;
        }
        if (!cycle)
            e.subEmitter = &g.emitters[static_cast<size_t>(index)]->handle;
    }
}

void WriteModifier(ByteWriter& out, const ModifierRecord& m, IModifier& handle)
{
    out.I32(m.type);
    out.I32(m.axisX);
    out.I32(m.axisY);
    out.F32(m.xMin);
    out.F32(m.xMax);
    out.F32(m.yMin);
    out.F32(m.yMax);
    out.I32(m.formula);
    out.I32(m.form);
    out.U8(m.active ? 1 : 0);
    out.U32(kStoredFormPoints);
    D3DXVECTOR3 points[kStoredFormPoints]; // unused points are written as zeros
    handle.GetFormPoints(points);
    for (const D3DXVECTOR3& p : points) {
        out.F32(p.x);
        out.F32(p.y);
        out.F32(p.z);
    }
    // Holds the place of the diagram points' offset, known only after the user data is written.
    const uint32_t offsetField = out.Position();
    out.U32(0);
    out.U32(static_cast<uint32_t>(m.userData.size()));
    out.Raw(m.userData.data(), m.userData.size());
    out.PatchU32(offsetField, out.Position());
    out.U32(static_cast<uint32_t>(m.points.size()));
    for (const StoredDiagramPoint& p : m.points) {
        out.F32(p.x);
        out.F32(p.y);
    }
}

void WriteEmitter(ByteWriter& out, const GroupRecord& g, const EmitterRecord& e)
{
    const uint32_t formField = out.Position();
    out.U32(0);
    const float* v = e.values;
    for (int axis : {MDFAXIS_EMITTER_SPEEDMIN, MDFAXIS_EMITTER_SPEEDMAX, MDFAXIS_EMITTER_SIZEMIN,
                     MDFAXIS_EMITTER_SIZEMAX, MDFAXIS_EMITTER_LIFEMIN, MDFAXIS_EMITTER_LIFEMAX})
        out.F32(v[axis]);
    out.F32(e.coneDirection.x);
    out.F32(e.coneDirection.y);
    out.F32(e.coneDirection.z);
    for (int axis : {MDFAXIS_EMITTER_ANGLEMIN, MDFAXIS_EMITTER_ANGLEMAX, MDFAXIS_EMITTER_RATE, MDFAXIS_EMITTER_MASSMIN,
                     MDFAXIS_EMITTER_MASSMAX, MDFAXIS_EMITTER_ROTATIONMIN, MDFAXIS_EMITTER_ROTATIONMAX,
                     MDFAXIS_EMITTER_SPINMIN, MDFAXIS_EMITTER_SPINMAX})
        out.F32(v[axis]);
    out.I32(e.maxParticles);
    out.U32(static_cast<uint32_t>(e.textures.size()));
    for (const std::string& t : e.textures)
        out.Text(t, kTextField);
    out.Text(e.name, kTextField);
    for (const auto& row : e.localTransform.m)
        for (float f : row)
            out.F32(f);
    const D3DXMATRIX identity = IdentityMatrix();
    for (const auto& row : identity.m)
        for (float f : row)
            out.F32(f);
    out.I32(e.renderMode);
    // The additive and follow settings go out as bits of flags, so version 2.2 needs no separate
    // fields for them.
    out.U32(e.flags);
    // A sub-emitter outside this group has no index and is saved as -1, the same as none.
    int32_t subIndex = -1;
    for (size_t i = 0; i < g.emitters.size(); ++i)
        if (e.subEmitter && &g.emitters[i]->handle == e.subEmitter)
            subIndex = static_cast<int32_t>(i);
    out.I32(subIndex);
    out.U32(e.active ? 1 : 0);
    out.U32(static_cast<uint32_t>(e.userData.size()));
    out.Raw(e.userData.data(), e.userData.size());
    out.I32(e.textureParam.animMode);
    out.F32(e.textureParam.animSpeed);
    out.F32(e.textureParam.scrollSpeedU);
    out.F32(e.textureParam.scrollSpeedV);
    out.PatchU32(formField, out.Position());

    // Only x, y and z are stored; SetFormPoints puts back w = 1 on loading.
    out.U32(static_cast<uint32_t>(e.formPoints.size()));
    for (const D3DXVECTOR4& p : e.formPoints) {
        out.F32(p.x);
        out.F32(p.y);
        out.F32(p.z);
    }
    out.U32(static_cast<uint32_t>(e.colorPoints.size()));
    for (const ColorPoint& c : e.colorPoints) {
        out.F32(c.position);
        out.F32(c.r);
        out.F32(c.g);
        out.F32(c.b);
    }
    // Emit modifiers come first, as ReadEmitter expects.
    for (const auto* list : {&e.emitModifiers, &e.partModifiers}) {
        out.U32(static_cast<uint32_t>(list->size()));
        for (const ModifierPtr& m : *list)
            WriteModifier(out, *m, m->handle);
    }
}

} // namespace

// The group is emptied before the file is opened, so a missing file also leaves it without
// emitters. storedSize is written only on success, whereas scale and the timeline settings may
// already have changed when bad data is found.
LoadStatus LoadGroupFile(GroupRecord& g, const char* path, uint32_t* storedSize)
{
    ReleaseGroupContents(g);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes))
        return LoadStatus::NotFound;
    ByteReader in(bytes);
    const uint32_t magic = in.U32();
    // Data too short for the magic number counts as bad data, but a wrong magic number as a bad
    // version.
    if (in.Failed())
        return LoadStatus::BadData;
    if (magic != kMagic)
        return LoadStatus::BadVersion;
    const uint32_t size = in.U32();
    const uint32_t major = in.U32();
    const uint32_t minor = in.U32();
    if (in.Failed())
        return LoadStatus::BadData;
    Version version;
    if (!AcceptVersion(major, minor, &version))
        return LoadStatus::BadVersion;

    const uint32_t tableOffset = in.U32();
    g.scale = in.F32();
    g.timeLineLen = in.I32();
    g.loop = in.U8() != 0;
    g.startTime = g.lastTime = ClockNow();
    g.transform = IdentityMatrix();
    if (version.userData)
        ReadUserData(in, &g.userData);
    in.Seek(tableOffset);
    const uint32_t count = in.U32();
    bool ok = !in.Failed() && in.Fits(count, 4);
    for (uint32_t i = 0; ok && i < count; ++i) {
        // Reading a block moves the stream, so each entry is sought anew: 4 bytes for the count,
        // then 4 per entry. With the table at 40, entry 2 is at 52. The 64-bit sum keeps a large
        // offset from wrapping.
        in.Seek(static_cast<uint64_t>(tableOffset) + 4 + 4ull * i);
        const uint32_t blockOffset = in.U32();
        EmitterPtr e = in.Seek(blockOffset) ? ReadEmitter(in, version) : nullptr;
        if (!e)
            ok = false;
        else
            g.emitters.push_back(std::move(e));
    }
    // All or nothing: emitters read before the damaged block are dropped too.
    if (!ok || in.Failed()) {
        ReleaseGroupContents(g);
        return LoadStatus::BadData;
    }
    // Runs last, because a link may point to any emitter in the list.
    ResolveSubEmitters(g);
    *storedSize = size;
    return LoadStatus::Ok;
}

// Builds the whole file in memory and writes it at the end. Returns its size in bytes, or 0 when
// the write fails.
int SaveGroupFile(const GroupRecord& g, const char* path)
{
    ByteWriter out;
    out.U32(kMagic);
    out.U32(0);
    out.U32(2);
    out.U32(2);
    const uint32_t tableField = out.Position();
    out.U32(0);
    out.F32(g.scale);
    out.I32(g.timeLineLen);
    out.U8(g.loop ? 1 : 0);
    out.U32(static_cast<uint32_t>(g.userData.size()));
    out.Raw(g.userData.data(), g.userData.size());
    out.PatchU32(tableField, out.Position());
    const uint32_t table = out.Position();
    out.U32(static_cast<uint32_t>(g.emitters.size()));
    // Reserves one entry per emitter, so that the blocks start after the table. For three emitters
    // the table takes 4 + 12 = 16 bytes.
    for (size_t i = 0; i < g.emitters.size(); ++i)
        out.U32(0);
    for (size_t i = 0; i < g.emitters.size(); ++i) {
        out.PatchU32(table + 4 + 4 * static_cast<uint32_t>(i), out.Position());
        WriteEmitter(out, g, *g.emitters[i]);
    }
    const uint32_t size = out.Position();
    // Offset 4 is the size field behind the 4-byte magic number; the total is known only now.
    out.PatchU32(4, size);
    if (!WriteWholeFile(path, out.Bytes()))
        return 0;
    return static_cast<int>(size);
}

} // namespace flume
