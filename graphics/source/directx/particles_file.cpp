/*
 * Reads and writes the binary particle-effect format through two matching sets of overloads, one
 * field after another with no tags or padding. Reading goes through cReader, which keeps the first
 * error and from then on yields zeros, so the record functions run on without testing each field.
 * Effects are built in a local list and reach the caller only if the whole stream was accepted.
 * The two sides must list the fields in the same order, because a difference shifts everything
 * after it. Key sorting is separate and is not applied by the reader or the writer.
 */
#include "graphics/source/directx/particles_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basic/source/win32/data_stream.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "resource_man/source/interned_name_array.h"

namespace {

// The least bytes one record of each level takes, to bound counts by what
// is left before anything is allocated.
constexpr uint64_t kMinEffectBytes = 4 + 4 + 4 + 4;
// Shape, two vectors, angle and layer count: 36 bytes for an emitter without layers.
constexpr uint64_t kMinEmitterBytes = 4 + 12 + 12 + 4 + 4;
// The 8 * 4 stands for eight empty key lists, 16 for the texture rectangle and 3 * 4 for three
// names of length 0, which makes 90 bytes in all. A field added to the layer record has to be
// added here too, or the bound becomes looser than it need be.
constexpr uint64_t kMinLayerBytes = 4 + 4 + 1 + 1 + 4 + 4 + 4 + 4 + 8 * 4 + 16 + 3 * 4 + 4;

// The byte reader with the reasons this format gives for refusing a file.
class cReader {
public:
    explicit cReader(cDataStream& in) : mIn(in) {}

    // The error text is also the state: an empty one means that nothing has failed yet.
    bool Ok() const { return mError.empty(); }
    const std::string& Error() const { return mError; }
    // Only the first reason is kept, as later ones may just follow from it. The text must not be
    // empty, or the failure would not register.
    void Fail(const char* what)
    {
        if (mError.empty())
            mError = what;
    }

    // After a failure this returns 0 without reading on. Counts then come out as 0 as well, so the
    // loops that depend on them end at once.
    uint32_t U32()
    {
        if (!Ok())
            return 0;
        const uint32_t v = mIn.U32();
        if (!mIn.Ok())
            Fail("the file ends inside a record");
        return Ok() ? v : 0;
    }
    uint8_t U8()
    {
        if (!Ok())
            return 0;
        const uint8_t v = mIn.U8();
        if (!mIn.Ok())
            Fail("the file ends inside a record");
        return Ok() ? v : 0;
    }
    float F32()
    {
        const uint32_t bits = U32();
        float f;
        // Copying the bits avoids reading an integer through a float pointer. A NaN or an infinity
        // is refused here, so it can't reach the descriptions.
        std::memcpy(&f, &bits, 4);
        if (Ok() && !std::isfinite(f))
            Fail("a number is not finite");
        return Ok() ? f : 0.0f;
    }
    cVector3 Vec3()
    {
        cVector3 v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        return v;
    }
    cNameId Name()
    {
        if (!Ok())
            return cNameId();
        const uint32_t length = mIn.U32();
        const uint8_t* text = mIn.Take(length);
        // Tested before the string is built, so a length beyond the end of the file causes no
        // allocation.
        if (!text) {
            Fail("a name runs past the end of the file");
            return cNameId();
        }
        return cNameId(std::string(reinterpret_cast<const char*>(text), length));
    }
    // A count of records of at least `bytes` each.
    uint32_t Count(uint64_t bytes)
    {
        // The count is checked against the bytes left before the caller resizes a vector. For
        // example, 1000 records of 12 bytes need 12000 bytes, so with 500 left the count is
        // refused and 0 is returned.
        const uint32_t n = U32();
        if (Ok() && !mIn.Fits(n, bytes))
            Fail("a count is larger than the file");
        return Ok() ? n : 0;
    }

private:
    cByteReader mIn;
    std::string mError;
};

// The Read overloads pass Count the exact size of a record in the file, here three 4-byte fields,
// not the size of the struct. If the data fails part way through, the remaining keys are filled
// with zeros and the whole result is dropped later.
void Read(cReader& r, std::vector<cParticleCountKey>& keys)
{
    keys.resize(r.Count(12));
    for (cParticleCountKey& k : keys) {
        k.sample = r.U32();
        k.minCount = r.U32();
        k.maxCount = r.U32();
    }
}
void Read(cReader& r, std::vector<cParticleRangeKey>& keys)
{
    keys.resize(r.Count(12));
    for (cParticleRangeKey& k : keys) {
        k.sample = r.U32();
        k.min = r.F32();
        k.max = r.F32();
    }
}
void Read(cReader& r, std::vector<cParticleAlphaKey>& keys)
{
    keys.resize(r.Count(8));
    for (cParticleAlphaKey& k : keys) {
        k.sample = r.U32();
        k.alpha = r.F32();
    }
}
void Read(cReader& r, std::vector<cParticleColorKey>& keys)
{
    // A sample number and four floats make 20 bytes.
    keys.resize(r.Count(20));
    for (cParticleColorKey& k : keys) {
        k.sample = r.U32();
        k.r = r.F32();
        k.g = r.F32();
        k.b = r.F32();
        k.a = r.F32();
    }
}

void ReadLayer(cReader& r, cParticleLayerDesc& l)
{
    l.samples = r.U32();
    // 4096 samples pass and 4097 fail. The function does not return here, since the reads that
    // follow just give zeros once the reader has failed.
    if (l.samples > kMaxParticleSamples)
        r.Fail("a layer has more samples than a particle's tables hold");
    if (l.samples == 0)
        l.samples = 1; // the tables need one entry to be sampled at all
    l.duration = r.F32();
    // Any nonzero byte counts as true, and the writer stores it as 1.
    l.loop = r.U8() != 0;
    l.sharedRandom = r.U8() != 0;
    l.blend = r.U32();
    l.unused = r.F32();
    l.lifeMin = r.F32();
    l.lifeMax = r.F32();
    Read(r, l.emission);
    Read(r, l.velocityX);
    Read(r, l.velocityY);
    Read(r, l.velocityZ);
    Read(r, l.size);
    Read(r, l.spin);
    Read(r, l.alpha);
    Read(r, l.color);
    l.uA = r.F32();
    l.vA = r.F32();
    l.uB = r.F32();
    l.vB = r.F32();
    l.texture = r.Name();
    l.effect = r.Name();
    // The name still has to be consumed, otherwise the number after it would be taken from the
    // name's length.
    r.Name(); // read and dropped
    l.kept = r.U32();
}

void ReadEmitter(cReader& r, cParticleEmitterDesc& e)
{
    e.shape = r.U32();
    e.a = r.Vec3();
    e.b = r.Vec3();
    e.angleBound = r.F32();
    // Bounding by the smallest layer keeps a damaged count from allocating a huge list of these
    // large structs.
    e.layers.resize(r.Count(kMinLayerBytes));
    for (cParticleLayerDesc& l : e.layers)
        ReadLayer(r, l);
}

void WriteF32(cDataStream& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    WriteU32(out, bits);
}
void WriteName(cDataStream& out, const std::string& text)
{
    // The length goes first and no terminator follows, so an empty text is just four zero bytes.
    WriteU32(out, uint32_t(text.size()));
    if (!text.empty())
        out.Write(text.data(), uint32_t(text.size()));
}
void WriteName(cDataStream& out, cNameId name)
{
    // A name that is not valid is written with length 0, without asking it for its string.
    WriteName(out, name.IsValid() ? name.GetString() : std::string());
}
void WriteVec3(cDataStream& out, const cVector3& v)
{
    WriteF32(out, v.x);
    WriteF32(out, v.y);
    WriteF32(out, v.z);
}
void WriteByte(cDataStream& out, bool b)
{
    const uint8_t v = b ? 1 : 0;
    out.Write(&v, 1);
}
void Write(cDataStream& out, const std::vector<cParticleCountKey>& keys)
{
    WriteU32(out, uint32_t(keys.size()));
    for (const cParticleCountKey& k : keys) {
        WriteU32(out, k.sample);
        WriteU32(out, k.minCount);
        WriteU32(out, k.maxCount);
    }
}
void Write(cDataStream& out, const std::vector<cParticleRangeKey>& keys)
{
    WriteU32(out, uint32_t(keys.size()));
    for (const cParticleRangeKey& k : keys) {
        WriteU32(out, k.sample);
        WriteF32(out, k.min);
        WriteF32(out, k.max);
    }
}
void Write(cDataStream& out, const std::vector<cParticleAlphaKey>& keys)
{
    WriteU32(out, uint32_t(keys.size()));
    for (const cParticleAlphaKey& k : keys) {
        WriteU32(out, k.sample);
        WriteF32(out, k.alpha);
    }
}
void Write(cDataStream& out, const std::vector<cParticleColorKey>& keys)
{
    WriteU32(out, uint32_t(keys.size()));
    for (const cParticleColorKey& k : keys) {
        WriteU32(out, k.sample);
        WriteF32(out, k.r);
        WriteF32(out, k.g);
        WriteF32(out, k.b);
        WriteF32(out, k.a);
    }
}

} // namespace

bool ReadParticleEffects(cDataStream& in, std::vector<cParticleEffectDesc>& out, std::string* error)
{
    out.clear();
    cReader r(in);
    // The effects are held locally so that a failure half way leaves `out` empty.
    std::vector<cParticleEffectDesc> effects(r.Count(kMinEffectBytes));
    for (cParticleEffectDesc& effect : effects) {
        effect.name = r.Name();
        effect.playName = r.Name();
        effect.startDelay = r.F32();
        effect.emitters.resize(r.Count(kMinEmitterBytes));
        for (cParticleEmitterDesc& e : effect.emitters)
            ReadEmitter(r, e);
        // A failed reader would fill the remaining effects with defaults only, so the loop stops
        // early. The error is reported below.
        if (!r.Ok())
            break;
    }
    if (!r.Ok()) {
        if (error)
            *error = r.Error();
        return false;
    }
    out = std::move(effects);
    return true;
}

void WriteParticleEffects(cDataStream& out, const std::vector<cParticleEffectDesc>& effects)
{
    WriteU32(out, uint32_t(effects.size()));
    for (const cParticleEffectDesc& effect : effects) {
        WriteName(out, effect.name);
        WriteName(out, effect.playName);
        WriteF32(out, effect.startDelay);
        WriteU32(out, uint32_t(effect.emitters.size()));
        for (const cParticleEmitterDesc& e : effect.emitters) {
            WriteU32(out, e.shape);
            WriteVec3(out, e.a);
            WriteVec3(out, e.b);
            WriteF32(out, e.angleBound);
            WriteU32(out, uint32_t(e.layers.size()));
            for (const cParticleLayerDesc& l : e.layers) {
                // A layer that was read with 0 samples is written as 1, because the reader has
                // already raised it.
                WriteU32(out, l.samples);
                WriteF32(out, l.duration);
                WriteByte(out, l.loop);
                WriteByte(out, l.sharedRandom);
                WriteU32(out, l.blend);
                WriteF32(out, l.unused);
                WriteF32(out, l.lifeMin);
                WriteF32(out, l.lifeMax);
                Write(out, l.emission);
                Write(out, l.velocityX);
                Write(out, l.velocityY);
                Write(out, l.velocityZ);
                Write(out, l.size);
                Write(out, l.spin);
                Write(out, l.alpha);
                Write(out, l.color);
                WriteF32(out, l.uA);
                WriteF32(out, l.vA);
                WriteF32(out, l.uB);
                WriteF32(out, l.vB);
                WriteName(out, l.texture);
                WriteName(out, l.effect);
                // The reader does not keep the third name, so an empty one takes its place. A file
                // that had text there comes back shorter.
                WriteName(out, std::string());
                WriteU32(out, l.kept);
            }
        }
    }
}

namespace {

template <class Key>
void SortBySample(std::vector<Key>& keys)
{
    // Stability matters for keys of equal sample: samples 5, 0, 5 become 0, 5, 5 with the first 5
    // still ahead of the other.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.sample < b.sample; });
}

} // namespace

void SortParticleKeys(cParticleLayerDesc& l)
{
    SortBySample(l.emission);
    // The five range lists share one type, so they can be sorted through a list of pointers. A new
    // list in the layer has to be added here by hand.
    for (auto* list : {&l.velocityX, &l.velocityY, &l.velocityZ, &l.size, &l.spin})
        SortBySample(*list);
    SortBySample(l.alpha);
    SortBySample(l.color);
}
