/*
 * Simulates one layer of an emitter on the CPU and draws its particles as textured quads. Update
 * advances the emission clock, spawns what is due and then calls Simulate, which ages and moves
 * the particles, writes four vertices for each live one and uploads them; Render draws what the
 * last upload left. Each particle carries its own tables of velocity, size, spin and colour,
 * filled at birth from the layer's keys and read by age. Dead particles stay in the array as slots
 * for Spawn to reuse. Restart must come first for a burst, since it arms the burst.
 */
#include "graphics/source/directx/particle_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basic/source/random.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/particle_effect.h"
#include "graphics/source/directx/shader_drawing.h"

namespace {

constexpr float kDegreesToRadians = 0.0174532924f;

// A layer draws from the effects' generator, never the game's: drawn or
// not, the game's course sees the same numbers.
float Unit()
{
    return EffectRandom().Unit();
}

// floor(value) clamped to [0, limit]; NaN counts as 0.
uint32_t FloorIndex(double value, uint32_t limit)
{
    if (!(value > 0.0))
        return 0;
    const double f = std::floor(value);
    // Compared as doubles before the cast, because converting a value too large for uint32_t is
    // undefined.
    return f >= double(limit) ? limit : uint32_t(f);
}

// Fills table[i * width + component] for every sample i from the keys'
// values, holding the nearest key's value outside them and blending
// linearly between them. Keys are sorted by sample.
template <class Key>
void Interpolate(const std::vector<Key>& keys, const std::vector<float>& values, uint32_t samples, float* table,
                 uint32_t width)
{
    // Without keys the table keeps what the caller filled it with.
    if (keys.empty())
        return;
    size_t k = 0;
    for (uint32_t i = 0; i < samples; ++i) {
        // Samples rise, so k only moves forward and one pass over the keys is enough. Of several
        // keys on one sample the last wins, which also keeps the divisor below from being zero.
        while (k + 1 < keys.size() && keys[k + 1].sample <= i)
            ++k;
        float value;
        if (i <= keys[k].sample || k + 1 == keys.size()) {
            value = values[k];
        } else {
            // Keys of 10 at sample 2 and 30 at sample 6 give sample 3 the value 10 + 0.25 * 20 =
            // 15.
            const float t = float(i - keys[k].sample) / float(keys[k + 1].sample - keys[k].sample);
            value = values[k] + t * (values[k + 1] - values[k]);
        }
        table[size_t(i) * width] = value;
    }
}

} // namespace

cParticleLayer::cParticleLayer(const cParticleEffect& effect, const cParticleEmitterDesc& emitter,
                               const cParticleLayerDesc& desc, const cParticleLayerBinding* binding)
    : mEffect(effect), mEmitter(emitter), mDesc(desc), mBinding(binding)
{
    mVertices.SetFormat(cColorVertex::kFVF, nullptr, 0);
    mVertices.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
    mRate = desc.duration > 0 ? float(desc.samples) / desc.duration : 0.0f;
    // Four u, v pairs in the order of the corners built in Simulate: (-, -), (-, +), (+, +), (+,
    // -) for an unturned quad. Changing one order without the other twists the image.
    const float uv[8] = {desc.uA, desc.vB, desc.uA, desc.vA, desc.uB, desc.vA, desc.uB, desc.vB};
    std::copy(uv, uv + 8, mUv);
}

// Rewinds emission only: particles still alive carry on, and the position remembered from the last
// spawn is kept for the next direction.
void cParticleLayer::Restart()
{
    mClock = 0;
    mLive = false;
    mLoop = mDesc.loop;
    mCarry = 0;
    mParticlesPerSecond = 0;
    // No real sample is -1, so the first update picks a rate.
    mLastSample = -1;
    mSpawned = 0;
    mBurstPending = mDesc.duration <= 0;
    if (mDesc.duration <= 0)
        return; // a burst spawns what it needs
    // Room for what the layer will hold, made up front.
    double sum = 0, previousMax = 0, previousSample = 0;
    // Sums maxCount over the samples, each key holding until the next. With 100 samples and keys
    // of 10 at sample 0 and 30 at sample 20, the sum is 10 * 20 + 30 * 80 = 2600.
    for (const cParticleCountKey& key : mDesc.emission) {
        sum += previousMax * (double(key.sample) - previousSample);
        previousMax = key.maxCount;
        previousSample = key.sample;
    }
    sum += (double(mDesc.samples) - previousSample) * previousMax;
    // Sum over duration is the peak spawn rate averaged over the emission; times the longest life
    // it estimates how many live at once, and 0.8 of that is reserved. A sum of 2600, a life of 1
    // and a duration of 10 reserve 208. Spawn can still add more, up to kMaxParticles.
    const uint32_t expected = FloorIndex(sum * mDesc.lifeMax * 0.8 / mDesc.duration, kMaxParticles);
    if (mParticles.size() < expected) {
        const size_t first = mParticles.size();
        mParticles.resize(expected);
        for (size_t i = first; i < expected; ++i) {
            // Initialising the spare slots allocates their tables now, so that reuse can fill the
            // same storage. The age past the lifetime then marks them as free.
            InitParticle(mParticles[i], cVector3());
            mParticles[i].age = mParticles[i].lifetime + 1;
        }
    }
}

void cParticleLayer::Stop()
{
    mLoop = false;
    // The next update with a positive dt passes the end of the emission and, with looping off,
    // spawns nothing; Simulate still runs for the particles already out.
    mClock = mDesc.duration;
    mBurstPending = false;
}

size_t cParticleLayer::CountLive() const
{
    return size_t(std::count_if(mParticles.begin(), mParticles.end(), [](const cParticle& p) { return p.IsAlive(); }));
}

uint32_t cParticleLayer::PickCount(const cParticleCountKey& key) const
{
    // The maximum itself is not reached: 2 and 5 give 2, 3 or 4. The test above also keeps the
    // modulus from being zero.
    if (key.maxCount > key.minCount)
        return key.minCount + uint32_t(EffectRandom().Next()) % (key.maxCount - key.minCount);
    return key.minCount;
}

const cParticleCountKey* cParticleLayer::EmissionKey(uint32_t sample) const
{
    if (mDesc.emission.empty())
        return nullptr;
    // Keys must be in sample order, as the last one at or before the sample is taken. A sample
    // ahead of the first key uses the first key.
    const cParticleCountKey* found = &mDesc.emission.front();
    for (const cParticleCountKey& key : mDesc.emission)
        if (key.sample <= sample)
            found = &key;
    return found;
}

void cParticleLayer::Update(float dt)
{
    // Rebuilt on each update: set again while the layer emits, or by Simulate when it finds a live
    // particle.
    mLive = false;
    mClock += dt;
    const float duration = mDesc.duration;
    // The overrun is carried into the next round: a clock of 2.1 with a duration of 2 becomes 0.1.
    // A burst has no duration to divide by, so its clock returns to 0, and looping does not arm it
    // again.
    if (mClock > duration && mLoop)
        mClock = duration > 0 ? std::fmod(mClock, duration) : 0.0f;

    if (duration <= 0) {
        // A burst: the first key's count at once, once per restart.
        if (mBurstPending) {
            mBurstPending = false;
            if (const cParticleCountKey* key = EmissionKey(0)) {
                mLive = true;
                Spawn(PickCount(*key));
            }
        }
    } else if (mClock <= duration) {
        mLive = true;
        // Maps the clock to the emission timeline: 0.5 of a duration of 2 with 100 samples is
        // sample 25. The very end gives the sample count itself, which is fine for a key lookup.
        const uint32_t sample = FloorIndex(double(mClock) * mDesc.samples / duration, mDesc.samples);
        if (const cParticleCountKey* key = EmissionKey(sample)) {
            // Key counts are per sample, so 3 with 100 samples over 2 seconds is 150 a second.
            // Since mLastSample moves only when something spawns, the count is picked afresh on
            // each update until then.
            if (int64_t(sample) != mLastSample)
                mParticlesPerSecond = std::floor(float(PickCount(*key)) * float(mDesc.samples) / duration);
            // The fraction left over is kept so that low rates are not lost to rounding: at 100 a
            // second and dt 0.016, 1.6 is due, one spawns and 0.6 is carried; next time 2.2 is due
            // and two spawn.
            const float due = dt * mParticlesPerSecond + mCarry;
            const uint32_t count = FloorIndex(due, kMaxParticles);
            mCarry = due - float(count);
            if (count) {
                mLastSample = sample;
                Spawn(count);
            }
        }
    }
    // Runs after spawning, so new particles are aged by this dt too, and also after emission has
    // ended, so the old ones can finish.
    Simulate(dt);
}

cVector3 cParticleLayer::SpawnPosition() const
{
    const cVector3& p = mEffect.GetPosition();
    const cVector3& a = mEmitter.a;
    const cVector3& b = mEmitter.b;
    switch (mEmitter.shape) {
    case kParticleShapePoint: return p + a;
    case kParticleShapeRing: {
        // The ring lies in the xy plane around the owner's position: b.x and b.y bound the radius,
        // b.z and angleBound the angle in degrees.
        const float r = EffectRandom().Range(b.y, b.x);
        const float theta = EffectRandom().Range(b.z, mEmitter.angleBound) * kDegreesToRadians;
        return p + cVector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
    }
    case kParticleShapeBox:
    case kParticleShapeLine: return p + a + (b - a) * Unit();
    default: return p;
    }
}

void cParticleLayer::Spawn(uint32_t count)
{
    const cVector3& position = mEffect.GetPosition();
    // The way the owner has moved since the last spawn, not since the last frame. The first spawn
    // has no earlier position and uses a zero vector.
    mDirection = mSpawnedBefore ? Vec3Normalized(position - mPreviousPosition) : cVector3();
    mPreviousPosition = position;
    mSpawnedBefore = true;
    size_t reuse = 0;
    for (uint32_t n = 0; n < count; ++n) {
        // The search resumes where it left off, so a whole batch scans the array once. After an
        // append the index sits at the end, and the rest of the batch appends as well.
        while (reuse < mParticles.size() && mParticles[reuse].IsAlive())
            ++reuse;
        if (reuse < mParticles.size()) {
            InitParticle(mParticles[reuse++], mDirection);
        } else if (mParticles.size() < kMaxParticles) {
            InitParticle(mParticles.emplace_back(), mDirection);
            reuse = mParticles.size();
        } else {
            break; // full
        }
        ++mSpawned;
    }
}

void cParticleLayer::InitParticle(cParticle& p, const cVector3& direction) const
{
    p.direction = direction;
    p.position = SpawnPosition();
    p.age = 0;
    p.angle = 0;
    p.lifetime = mDesc.lifeMin + (mDesc.lifeMax - mDesc.lifeMin) * Unit();
    // The tables span the particle's own life, whatever its length: 100 samples over a lifetime of
    // 2 give 50 a second, so age 0.5 reads sample 25.
    p.sampleRate = p.lifetime > 0 ? float(mDesc.samples) / p.lifetime : 0.0f;
    FillTables(p);
}

void cParticleLayer::FillTables(cParticle& p) const
{
    const uint32_t n = mDesc.samples;
    const bool shared = mDesc.sharedRandom;
    // With shared randomness one number serves all keys of the particle, so its curves shift
    // together: at 0.5, ranges 0 to 10 and 20 to 40 give 5 and 30. Otherwise each key draws its
    // own number.
    const float sharedU = shared ? Unit() : 0.0f;
    // Each key's value, chosen once for this particle.
    auto values = [&](const std::vector<cParticleRangeKey>& keys) {
        std::vector<float> v;
        v.reserve(keys.size());
        for (const cParticleRangeKey& k : keys)
            v.push_back(k.min + (k.max - k.min) * (shared ? sharedU : Unit()));
        return v;
    };
    const auto& vx = mDesc.velocityX;
    const auto& vy = mDesc.velocityY;
    const auto& vz = mDesc.velocityZ;
    if (!vx.empty() || !vy.empty() || !vz.empty()) {
        // One table interleaves x, y and z; an axis without keys stays 0 while the others move.
        p.velocity.assign(size_t(n) * 3, 0.0f);
        Interpolate(vx, values(vx), n, p.velocity.data(), 3);
        Interpolate(vy, values(vy), n, p.velocity.data() + 1, 3);
        Interpolate(vz, values(vz), n, p.velocity.data() + 2, 3);
    } else {
        p.velocity.clear();
    }
    // An empty table tells Simulate to use its default, so a reused slot must drop the old
    // contents. Clearing keeps the storage for the next fill.
    p.size.clear();
    if (!mDesc.size.empty()) {
        p.size.resize(n);
        Interpolate(mDesc.size, values(mDesc.size), n, p.size.data(), 1);
    }
    p.spin.clear();
    if (!mDesc.spin.empty()) {
        p.spin.resize(n);
        Interpolate(mDesc.spin, values(mDesc.spin), n, p.spin.data(), 1);
    }
    p.color.clear();
    if (!mDesc.color.empty() || !mDesc.alpha.empty()) {
        // Filled with 1, so colour keys alone leave the particle opaque and alpha keys alone leave
        // it white. These keys hold plain values, with no random range.
        p.color.assign(size_t(n) * 4, 1.0f);
        std::vector<float> r, g, b, a;
        for (const cParticleColorKey& k : mDesc.color)
            r.push_back(k.r), g.push_back(k.g), b.push_back(k.b);
        for (const cParticleAlphaKey& k : mDesc.alpha)
            a.push_back(k.alpha);
        Interpolate(mDesc.color, r, n, p.color.data(), 4);
        Interpolate(mDesc.color, g, n, p.color.data() + 1, 4);
        Interpolate(mDesc.color, b, n, p.color.data() + 2, 4);
        Interpolate(mDesc.alpha, a, n, p.color.data() + 3, 4);
    }
}

void cParticleLayer::Simulate(float dt)
{
    mCpu.clear();
    if (mParticles.empty()) {
        UploadVertices();
        return;
    }
    const uint32_t n = mDesc.samples;
    const cColor& limit = mEffect.GetColor();
    uint32_t written = 0;
    for (cParticle& p : mParticles) {
        // Aged before the test, so a particle that expires in this frame is neither moved nor
        // drawn.
        p.age += dt;
        if (!p.IsAlive())
            continue;
        mLive = true;
        const double s = double(p.sampleRate) * p.age;
        // Blends the two samples around the age: 24.3 reads samples 24 and 25 with t = 0.3. At the
        // end of the table both indices are the last sample, so nothing is read past it.
        const uint32_t k = FloorIndex(s, n - 1);
        const uint32_t l = std::min(k + 1, n - 1);
        const float t = std::clamp(float(s - k), 0.0f, 1.0f);
        auto blend = [t](const std::vector<float>& table, size_t at0, size_t at1, float fallback) {
            return table.empty() ? fallback : table[at0] + t * (table[at1] - table[at0]);
        };
        const float spin = blend(p.spin, k, l, 0.0f);
        const float size = blend(p.size, k, l, 1.0f);
        const cVector3 velocity(blend(p.velocity, k * 3, l * 3, 0.0f), blend(p.velocity, k * 3 + 1, l * 3 + 1, 0.0f),
                                blend(p.velocity, k * 3 + 2, l * 3 + 2, 0.0f));
        cColor color{blend(p.color, k * 4, l * 4, 1.0f), blend(p.color, k * 4 + 1, l * 4 + 1, 1.0f),
                     blend(p.color, k * 4 + 2, l * 4 + 2, 1.0f), blend(p.color, k * 4 + 3, l * 4 + 3, 1.0f)};
        p.angle += dt * spin;
        const float speed = Vec3Length(velocity);
        // The spawn direction is added to the unit velocity and both are scaled by the particle's
        // own speed: velocity (0, 3, 0), direction (1, 0, 0) and dt 0.1 move it by (0.3, 0.3, 0).
        // A speed near zero is skipped to avoid the division, so such a particle does not drift
        // either.
        if (speed > kZeroLength)
            p.position += (velocity * (1.0f / speed) + p.direction) * (dt * speed);
        // No brighter than the effect's colour, and never below 0.
        color.r = std::clamp(color.r, 0.0f, std::max(limit.r, 0.0f));
        color.g = std::clamp(color.g, 0.0f, std::max(limit.g, 0.0f));
        color.b = std::clamp(color.b, 0.0f, std::max(limit.b, 0.0f));
        color.a = std::clamp(color.a, 0.0f, std::max(limit.a, 0.0f));
        const uint32_t argb = color.ToARGB();
        // Corners of a square turned by the angle, with size as half its side: angle 0 and size 1
        // give (-1, -1), (-1, 1), (1, 1), (1, -1).
        const float sn = std::sin(p.angle) * size, cs = std::cos(p.angle) * size;
        const float corners[4][2] = {{-sn - cs, sn - cs}, {sn - cs, sn + cs}, {sn + cs, cs - sn}, {cs - sn, -sn - cs}};
        // Each particle drawn sits 0.5 further along z than the one before, so the third is 1.0
        // beyond its own position. Dead slots do not count.
        const float z = p.position.z + 0.5f * float(written);
        for (int c = 0; c < 4; ++c)
            mCpu.push_back(
                {p.position.x + corners[c][0], p.position.y + corners[c][1], z, argb, mUv[2 * c], mUv[2 * c + 1]});
        ++written;
    }
    UploadVertices();
}

void cParticleLayer::UploadVertices()
{
    const uint32_t count = uint32_t(mCpu.size());
    if (!cDirectGraphics::GetDevice())
        return; // simulated only: nothing to draw into
    // At least doubled: a capacity of 400 that needs 404 grows to 800.
    if (mVertices.GetCapacity() < count) {
        // Grown in steps, so a growing layer rarely makes a new buffer.
        mVertices.SetCapacity(std::max(count, mVertices.GetCapacity() * 2));
        cDirectGraphics::ForgetVertexBuffer(&mVertices);
    }
    // Set even when it is 0, so that Render stops drawing the vertices of an earlier frame.
    mVertices.SetCount(count);
    if (count == 0)
        return;
    if (void* bits = mVertices.Lock(0, count)) {
        std::memcpy(bits, mCpu.data(), mCpu.size() * sizeof(cColorVertex));
        mVertices.Unlock();
    }
    // Render skips the layer while this flag is set, so it is cleared once the vertices have been
    // rewritten.
    mVertices.SetFlags(cDirectGraphicsVertexBuffer::kContentsLost, false);
}

void cParticleLayer::Render()
{
    const uint32_t count = mVertices.GetCount();
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (count == 0 || !cDirectGraphics::GetDevice() ||
        (mVertices.GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost))
        return;
    cTextureResource* textureResource = mBinding ? mBinding->texture.Get() : nullptr;
    cDirectGraphicsTexture* texture = textureResource ? textureResource->GetTexture() : nullptr;
    cGEffect* effect = mBinding && mBinding->effect ? mBinding->effect->GetEffect() : nullptr;
    cDirectGraphicsShader* shader =
        effect && cDirectGraphics::Globals().shadersOn ? effect->GetSelectedShader() : nullptr;
    // A shader without a loaded effect is dropped here, which leaves the plain textured path
    // below.
    if (shader && !shader->GetEffect())
        shader = nullptr;
    if (!shader && !texture)
        return; // nothing to draw with

    // The vertices are already in world space, as Simulate builds them around each particle's
    // position.
    graphics->SetWorldMatrix(cMatrix::Identity());
    mVertices.Bind();
    graphics->GetQuadBuffer().BindIndices();
    const uint32_t blend = mDesc.blend;
    if (blend == kParticleBlendAdditive)
        graphics->SetAdditiveBlend(true);
    else if (blend >= 2 && blend <= 4)
        graphics->SetAdditiveBlend(false);
    // Kept so that the caller's depth setting can be put back after the draw.
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    graphics->SetTextureFilter(platform::kFilterLinear);

    bool drawn = false;
    if (shader) {
        if (texture)
            texture->Bind(0);
        if (BeginShader(*shader)) {
            // Four vertices make a quad of two triangles, so 8 vertices draw 4 triangles.
            graphics->DrawIndexedTriangles(count, count / 2);
            EndShader(*shader);
            drawn = true;
        }
    }
    // Reached without a shader or when BeginShader fails, so a layer with a texture still shows.
    if (!drawn && texture) {
        texture->Bind(0);
        graphics->DrawIndexedTriangles(count, count / 2);
    }

    graphics->SetDepthTest(depth);
    // Modes 1 to 4 leave additive blending off for whatever is drawn next.
    if (blend >= 1 && blend <= 4)
        graphics->SetAdditiveBlend(false);
}
