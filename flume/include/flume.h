/*
 * Declares the handles and free functions through which a program builds, plays and reads out
 * particle effects. The free functions hand out groups, a group hands out its emitters, and an
 * emitter hands out its modifiers, which hold the curves along the axes named by the enums.
 * Particles leave the library as ParticleData copies, fetched one at a time from an emitter. The
 * handle classes hold a single record pointer each, so the records' layout stays out of the
 * caller's code. Enum values and struct layouts are fixed here because both sides of the library
 * boundary depend on them.
 */
#pragma once

// Public interface of the particle library Flume.
//
// IEmitterGroup* values are slot numbers (1 and up, 0 = none), not addresses:
// keep the group id (GetID) beside the handle and test IsExist(id) before
// each use, because a freed slot goes to the next new group. IEmitter* and
// IModifier* are addresses of library-owned handle objects, valid until the
// emitter, the modifier or its group is freed. The library has no threads
// and no locks: call it from one thread only.

#include <cstddef>
#include <cstdint>

#include "flume_math.h"

// Keeps these symbols exported even when the library is built with hidden visibility.
#define FLUME_API __attribute__((visibility("default")))

namespace flume {
// Declared but not defined here: callers can hold pointers to the records, yet cannot read them or
// depend on their size.
struct GroupRecord;
struct EmitterRecord;
struct ModifierRecord;
struct HandleAccess;
} // namespace flume

// Curve kinds; values are stored in effect files.
enum MODFML : int32_t {
    MODFML_DIAGRAM = 0,
    MODFML_CONST = 1,
    MODFML_DECREASE = 2,
    MODFML_INCREASE = 3,
};

// The setters take one point for a form point, two for a line and three for a plane.
enum MODFORM : int32_t {
    MODFORM_POINT = 0,
    MODFORM_LINE = 1,
    MODFORM_PLANE = 2,
};

enum MODTYPE : int32_t {
    MODTYPE_PARTICLE = 0,
    MODTYPE_EMITTER = 1,
};

// Up to 13 the values come in pairs, the minimum even and its maximum the next odd number, such as
// 2 and 3 for life. Rate and time have no partner.
enum MDFAXIS_EMITTER : int32_t {
    MDFAXIS_EMITTER_SPEEDMIN = 0,
    MDFAXIS_EMITTER_SPEEDMAX = 1,
    MDFAXIS_EMITTER_LIFEMIN = 2,
    MDFAXIS_EMITTER_LIFEMAX = 3,
    MDFAXIS_EMITTER_ANGLEMIN = 4,
    MDFAXIS_EMITTER_ANGLEMAX = 5,
    MDFAXIS_EMITTER_SIZEMIN = 6,
    MDFAXIS_EMITTER_SIZEMAX = 7,
    MDFAXIS_EMITTER_MASSMIN = 8,
    MDFAXIS_EMITTER_MASSMAX = 9,
    MDFAXIS_EMITTER_ROTATIONMIN = 10,
    MDFAXIS_EMITTER_ROTATIONMAX = 11,
    MDFAXIS_EMITTER_SPINMIN = 12,
    MDFAXIS_EMITTER_SPINMAX = 13,
    MDFAXIS_EMITTER_RATE = 14,
    MDFAXIS_EMITTER_TIME = 15,
};

// The numbering jumps from 10 to 1000, so a value cannot serve directly as an index into a small
// table.
enum MDFAXIS_PARTICLE : int32_t {
    MDFAXIS_PARTICLE_SPEED = 0,
    MDFAXIS_PARTICLE_MASS = 1,
    MDFAXIS_PARTICLE_SIZE = 2,
    MDFAXIS_PARTICLE_AGE = 3,
    MDFAXIS_PARTICLE_RED = 4,
    MDFAXIS_PARTICLE_GREEN = 5,
    MDFAXIS_PARTICLE_BLUE = 6,
    MDFAXIS_PARTICLE_ALPHA = 7,
    MDFAXIS_PARTICLE_SPIN = 8,
    MDFAXIS_PARTICLE_SIZEX = 9,
    MDFAXIS_PARTICLE_SIZEY = 10,
    MDFAXIS_PARTICLE_DISTANCE = 1000,
    MDFAXIS_PARTICLE_ATTRACT = 1001,
    MDFAXIS_PARTICLE_VORTEX = 1002,
};

// Each value is a single bit, so flags combine with |. In C++ the result is a plain integer:
// ADDITIVE | FOLLOW is 6 and must be cast back to EMITTERFLAGS before it is passed to AddFlag.
enum EMITTERFLAGS : uint32_t {
    EMITTERFLAGS_ADDITIVE = 2,
    EMITTERFLAGS_FOLLOW = 4,
    EMITTERFLAGS_POINTDIRS = 8,
};

enum PARTRENDERMODE : int32_t {
    PARTRENDERMODE_SPIN = 2,
};

// A point is known both by its index and by its id; the id is carried inside the point.
struct DiagramPoint {
    float x;
    float y;
    uint32_t id;
};
static_assert(sizeof(DiagramPoint) == 12);

struct TextureParam {
    float animSpeed;
    int32_t animMode;
    float scrollSpeedU;
    float scrollSpeedV;
};

// Needed before ParticleData, which holds a pointer to an emitter.
class IEmitter;

// One particle as the library hands it out. Only the alive byte of its
// four-byte slot is written; test that byte alone.
struct ParticleData {
    flume::D3DXVECTOR3 position;
    flume::D3DXVECTOR3 direction;
    float r, g, b, a;
    float sizeX, sizeY;
    float rotation;
    float scrollU, scrollV;
    bool alive;
    float frameBlend;
    int32_t frameA, frameB;
    IEmitter* subEmitter;
};
// The fields before it take 12 + 12 + 16 + 8 + 4 + 8 = 60 bytes. Adding or reordering a field
// breaks callers built against the old layout, and these asserts stop that at compile time.
static_assert(offsetof(ParticleData, alive) == 60);
static_assert(offsetof(ParticleData, frameBlend) == 64);
// With 8-byte pointers, frameB ends at 76, four bytes of padding align subEmitter to 80, and the
// size is 88. With other pointer sizes the first condition passes the assert.
static_assert(sizeof(void*) != 8 || (offsetof(ParticleData, subEmitter) == 80 && sizeof(ParticleData) == 88));

class FLUME_API IModifier {
public:
    IModifier();
    IModifier& operator=(const IModifier& other);

    // No length is passed, so ask GetUserDataSize first and provide a buffer of at least that many
    // bytes.
    void GetUserData(void* buffer);
    int GetUserDataSize();
    void SetUserData(const void* data, int size);

    unsigned int AddPoint(float x, float y);
    // The argument's type alone decides its meaning here and in the point getters and setters: a
    // signed int is an index, an unsigned int an id. DeleteDiagramPoint(0) takes index 0, while
    // DeleteDiagramPoint(0u) takes id 0. Changing a variable's signedness silently selects the
    // other overload.
    void DeleteDiagramPoint(int index);
    void DeleteDiagramPoint(unsigned int id);
    void SetDiagramPoint(unsigned int id, const DiagramPoint* point);
    void SetDiagramPoint(int index, const DiagramPoint* point);
    int GetDiagramPoint(unsigned int id, DiagramPoint* point);
    unsigned int GetDiagramPoint(int index, DiagramPoint* point);
    int GetDiagramPointCount();
    void SetLeftValue(float y);
    float GetDgmValue(float x);

    bool IsActive();
    void SetActive(bool active);
    MODFML GetFormula();
    void SetFormula(MODFML formula);
    MODFORM GetModForm();
    MODTYPE GetType();
    int GetAxisX();
    void SetAxisX(int axis);
    int GetAxisY();
    void SetAxisY(int axis);
    void GetAxisXlimit(float* min, float* max);
    void SetAxisXlimit(float min, float max);
    void GetAxisYlimit(float* min, float* max);
    void SetAxisYlimit(float min, float max);

    // The array's size is not passed, so the caller must provide enough room beforehand;
    // GetModForm tells which form is in use.
    void GetFormPoints(flume::D3DXVECTOR3* points);
    void SetFormPoint(const flume::D3DXVECTOR3* point);
    void SetFormLine(const flume::D3DXVECTOR3* a, const flume::D3DXVECTOR3* b);
    void SetFormPlane(const flume::D3DXVECTOR3* a, const flume::D3DXVECTOR3* b, const flume::D3DXVECTOR3* c);

private:
    friend struct flume::HandleAccess;
    flume::ModifierRecord* mRecord;
};

class FLUME_API IEmitter {
public:
    IEmitter();
    IEmitter& operator=(const IEmitter& other);

    int GetUserDataSize();
    void GetUserData(void* buffer);
    void SetUserData(const void* data, int size);

    bool CheckFlag(EMITTERFLAGS mask);
    void AddFlag(EMITTERFLAGS mask);
    void DelFlag(EMITTERFLAGS mask);

    void GetWorldPosition(flume::D3DXVECTOR4* out);
    void GetLocalPosition(flume::D3DXVECTOR4* out);
    void GetWorldTransform(flume::D3DXMATRIX* out);
    void GetLocalTransform(flume::D3DXMATRIX* out);
    void SetLocalTransform(const flume::D3DXMATRIX* m);

    float GetMaxRadius();
    float GetValue(MDFAXIS_EMITTER axis);
    void SetValue(MDFAXIS_EMITTER axis, float value);
    void Reset(bool clearParticles);

    int GetPartModifierCount();
    int GetEmitModifierCount();
    IModifier* GetPartModifier(int index);
    IModifier* GetEmitModifier(int index);
    IModifier* AddEmitterModifier(MDFAXIS_EMITTER axis, MODFML formula);
    IModifier* AddParticleModifier(MDFAXIS_PARTICLE axisX, MDFAXIS_PARTICLE axisY, MODFML formula);
    IModifier* AddEmitterModifier(IModifier* source);
    IModifier* AddParticleModifier(IModifier* source);
    void DeleteParticleModifier(IModifier* modifier);
    void DeleteEmitterModifier(IModifier* modifier);
    void CorrectModifiers(bool recomputeYMax);

    unsigned int ColorAddPoint(float position, float r, float g, float b);
    void ColorSetPointPos(unsigned int id, float position, float r, float g, float b);
    void ColorDeletePoint(unsigned int id);
    // The id comes out as a signed int, while ColorSetPointPos and ColorDeletePoint take it
    // unsigned, so convert it when passing it on.
    void ColorGetPoint(int index, int* id, float* position, float* r, float* g, float* b);
    int ColorGetPointsCount();
    void ColorSetLeftValue(float r, float g, float b);
    void ColorGetDgmValue(float position, float* r, float* g, float* b);

    void GetTextureParam(TextureParam* out);
    void SetTextureParam(const TextureParam* param);
    bool IsActive();
    void SetActive(bool active);
    PARTRENDERMODE GetRenderMode();
    void SetRenderMode(PARTRENDERMODE mode);

    IEmitter* GetSubEmitter();
    void SetSubEmitter(IEmitter* emitter);
    void DeleteSubEmitter();

    const char* GetName();
    void SetName(const char* name);
    int GetMaxParticles();
    void SetMaxParticles(int count);

    const char** GetTexture(int* count);
    void SetTexture(int count, const char** names);
    void SetTexture(const char* name);

    void SetCone(const flume::D3DXVECTOR3* direction);
    void GetCone(flume::D3DXVECTOR3* out);
    void SetFormPointsArray(int count, const flume::D3DXVECTOR3* points, float scale,
                            const flume::D3DXVECTOR3* directions);
    // There is no row stride parameter: width, height and bytesPerPixel are all that describes the
    // pixel buffer.
    void SetFormImage(const flume::D3DXMATRIX* matrix, int width, int height, int bytesPerPixel, unsigned int lowColor,
                      unsigned int highColor, const void* pixels);

    // Start a walk with this call and continue with GetNextParticle while the result is true. No
    // cursor is passed, so the place in the walk is kept by the library; do not nest two walks
    // over one emitter.
    bool GetFirstParticle(ParticleData* out);
    bool GetNextParticle(ParticleData* out);

private:
    friend struct flume::HandleAccess;
    flume::EmitterRecord* mRecord;
};

// Packed so that any slot number is a valid value of IEmitterGroup*.
class FLUME_API __attribute__((packed)) IEmitterGroup {
public:
    IEmitterGroup();
    IEmitterGroup& operator=(const IEmitterGroup& other);
    ~IEmitterGroup();

    // The handle is a slot number, so a reused slot makes an old handle look valid again; the id
    // tells the old group from the new one.
    bool IsExist(uint32_t id);
    uint32_t GetID();
    const char* GetName();
    void SetName(const char* name);
    const char* GetFilePath();
    float GetScale();
    void SetScale(float scale);
    bool IsVisible();
    void Show();
    void Hide();
    int GetTotalParticleCount();
    void Pause();
    void UnPause();
    void LockBorn();
    void UnLockBorn();
    void SetLoop(bool loop);
    bool IsLoop();
    bool IsFinish();
    void Stop();
    int GetTimeLineLen();
    void SetTimeLineLen(int ms);
    void Start(int ms, bool loop);
    int GetUserDataSize();
    void GetUserData(void* buffer);
    void SetUserData(const void* data, int size);
    void GetPosition(flume::D3DXVECTOR3* out);
    void GetTransform(flume::D3DXMATRIX* out);
    // The one-argument overloads differ only in pointer type, so a bare nullptr is ambiguous and
    // does not compile. In a matrix the translation stands in the fourth row.
    void SetTransform(const flume::D3DXMATRIX* m);
    void SetTransform(const flume::D3DXVECTOR3* position);
    void SetTransform(const flume::D3DXVECTOR3* position, const flume::D3DXVECTOR3* direction, float angle);

    int GetEmitterCount();
    IEmitter* GetEmitter(int index);
    IEmitter* GetEmitter(const char* name);
    IEmitter* AddEmitter();
    IEmitter* AddEmitter(const char* name);
    IEmitter* CopyEmitter(IEmitter* source);
    bool DeleteEmitter(IEmitter* emitter);
    void MoveEmitterUp(const char* name);
    void MoveEmitterUp(IEmitter* emitter);
    void MoveEmitterDown(const char* name);
    void MoveEmitterDown(IEmitter* emitter);
    void Release();

    int SaveToFile(const char* path);
    int LoadFromFile(const char* path);

private:
    friend struct flume::HandleAccess;
    // A handle value such as 3 is no address, so this field must never be read through it, nor may
    // the handle be dereferenced to copy a group.
    flume::GroupRecord* mRecord;
};

FLUME_API bool Flume_Init();
FLUME_API void Flume_Release();
// Takes no time step, so a caller cannot choose the elapsed time through this call.
FLUME_API void Flume_Update();
FLUME_API void Flume_DelFinishedEmitterGroups();
FLUME_API IEmitterGroup* Flume_CreateEmitterGroup(const char* name);
FLUME_API IEmitterGroup* Flume_DuplicateEmitterGroup(const char* name);
FLUME_API IEmitterGroup* Flume_DuplicateEmitterGroup(IEmitterGroup* group);
FLUME_API bool Flume_DeleteEmitterGroup(const char* name);
FLUME_API bool Flume_DeleteEmitterGroup(IEmitterGroup* group);
// Begin here and pass each result to Flume_GetNextEmitterGroup until it gives 0. When deleting
// during the walk, fetch the next group first, because deletion frees the current slot.
FLUME_API IEmitterGroup* Flume_GetFirstEmitterGroup();
FLUME_API IEmitterGroup* Flume_GetNextEmitterGroup(IEmitterGroup* group);
FLUME_API IEmitterGroup* Flume_GetEmitterGroup(const char* name);
FLUME_API bool Flume_TestInterface(IEmitterGroup* group);
FLUME_API const char* Flume_GetLastError();
FLUME_API IEmitterGroup* Flume_AddEmitterGroup(const char* path, const char* name, bool replace);
FLUME_API bool Flume_AddEmitterGroups(const char* folder, bool replace);
