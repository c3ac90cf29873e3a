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

float Unit() { return float(GameRand()) / float(kGameRandMax); }

// floor(value) clamped to [0, limit]; NaN counts as 0.
uint32_t FloorIndex(double value, uint32_t limit)
{
    if (!(value > 0.0))
        return 0;
    const double f = std::floor(value);
    return f >= double(limit) ? limit : uint32_t(f);
}

// Fills table[i * width + component] for every sample i from the keys'
// values, holding the nearest key's value outside them and blending
// linearly between them. Keys are sorted by sample.
template <class Key>
void Interpolate(const std::vector<Key>& keys, const std::vector<float>& values, uint32_t samples, float* table,
                 uint32_t width)
{
    if (keys.empty())
        return;
    size_t k = 0;
    for (uint32_t i = 0; i < samples; ++i) {
        while (k + 1 < keys.size() && keys[k + 1].sample <= i)
            ++k;
        float value;
        if (i <= keys[k].sample || k + 1 == keys.size()) {
            value = values[k];
        } else {
            const float t = float(i - keys[k].sample) / float(keys[k + 1].sample - keys[k].sample);
            value = values[k] + t * (values[k + 1] - values[k]);
        }
        table[size_t(i) * width] = value;
    }
}

} // namespace

cParticleLayer::cParticleLayer(const cParticleEffect& effect, const cParticleEmitterDesc& emitter,
                               const cParticleLayerDesc& desc, const cParticleLayerBinding* binding)
    : m_effect(effect), m_emitter(emitter), m_desc(desc), m_binding(binding)
{
    m_vertices.SetFormat(cColorVertex::kFVF, nullptr, 0);
    m_vertices.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
    m_rate = desc.duration > 0 ? float(desc.samples) / desc.duration : 0.0f;
    const float uv[8] = {desc.uA, desc.vB, desc.uA, desc.vA, desc.uB, desc.vA, desc.uB, desc.vB};
    std::copy(uv, uv + 8, m_uv);
}

void cParticleLayer::Restart()
{
    m_clock = 0;
    m_live = false;
    m_loop = m_desc.loop;
    m_carry = 0;
    m_particlesPerSecond = 0;
    m_lastSample = -1;
    m_spawned = 0;
    m_burstPending = m_desc.duration <= 0;
    if (m_desc.duration <= 0)
        return; // a burst spawns what it needs
    // Room for what the layer will hold, made up front.
    double sum = 0, previousMax = 0, previousSample = 0;
    for (const cParticleCountKey& key : m_desc.emission) {
        sum += previousMax * (double(key.sample) - previousSample);
        previousMax = key.maxCount;
        previousSample = key.sample;
    }
    sum += (double(m_desc.samples) - previousSample) * previousMax;
    const uint32_t expected =
        FloorIndex(sum * m_desc.lifeMax * 0.8 / m_desc.duration, kMaxParticles);
    if (m_particles.size() < expected) {
        const size_t first = m_particles.size();
        m_particles.resize(expected);
        for (size_t i = first; i < expected; ++i) {
            InitParticle(m_particles[i], cVector3());
            m_particles[i].age = m_particles[i].lifetime + 1;
        }
    }
}

void cParticleLayer::Stop()
{
    m_loop = false;
    m_clock = m_desc.duration;
    m_burstPending = false;
}

size_t cParticleLayer::CountLive() const
{
    return size_t(std::count_if(m_particles.begin(), m_particles.end(), [](const cParticle& p) { return p.IsAlive(); }));
}

uint32_t cParticleLayer::PickCount(const cParticleCountKey& key) const
{
    if (key.maxCount > key.minCount)
        return key.minCount + uint32_t(GameRand()) % (key.maxCount - key.minCount);
    return key.minCount;
}

const cParticleCountKey* cParticleLayer::EmissionKey(uint32_t sample) const
{
    if (m_desc.emission.empty())
        return nullptr;
    const cParticleCountKey* found = &m_desc.emission.front();
    for (const cParticleCountKey& key : m_desc.emission)
        if (key.sample <= sample)
            found = &key;
    return found;
}

void cParticleLayer::Update(float dt)
{
    m_live = false;
    m_clock += dt;
    const float duration = m_desc.duration;
    if (m_clock > duration && m_loop)
        m_clock = duration > 0 ? std::fmod(m_clock, duration) : 0.0f;

    if (duration <= 0) {
        // A burst: the first key's count at once, once per restart.
        if (m_burstPending) {
            m_burstPending = false;
            if (const cParticleCountKey* key = EmissionKey(0)) {
                m_live = true;
                Spawn(PickCount(*key));
            }
        }
    } else if (m_clock <= duration) {
        m_live = true;
        const uint32_t sample = FloorIndex(double(m_clock) * m_desc.samples / duration, m_desc.samples);
        if (const cParticleCountKey* key = EmissionKey(sample)) {
            if (int64_t(sample) != m_lastSample)
                m_particlesPerSecond = std::floor(float(PickCount(*key)) * float(m_desc.samples) / duration);
            const float due = dt * m_particlesPerSecond + m_carry;
            const uint32_t count = FloorIndex(due, kMaxParticles);
            m_carry = due - float(count);
            if (count) {
                m_lastSample = sample;
                Spawn(count);
            }
        }
    }
    Simulate(dt);
}

cVector3 cParticleLayer::SpawnPosition() const
{
    const cVector3& p = m_effect.GetPosition();
    const cVector3& a = m_emitter.a;
    const cVector3& b = m_emitter.b;
    switch (m_emitter.shape) {
    case kParticleShapePoint:
        return p + a;
    case kParticleShapeRing: {
        const float r = RandomRange(b.y, b.x);
        const float theta = RandomRange(b.z, m_emitter.angleBound) * kDegreesToRadians;
        return p + cVector3(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
    }
    case kParticleShapeBox:
    case kParticleShapeLine:
        return p + a + (b - a) * Unit();
    default:
        return p;
    }
}

void cParticleLayer::Spawn(uint32_t count)
{
    const cVector3& position = m_effect.GetPosition();
    m_direction = m_spawnedBefore ? Vec3Normalized(position - m_previousPosition) : cVector3();
    m_previousPosition = position;
    m_spawnedBefore = true;
    size_t reuse = 0;
    for (uint32_t n = 0; n < count; ++n) {
        while (reuse < m_particles.size() && m_particles[reuse].IsAlive())
            ++reuse;
        if (reuse < m_particles.size()) {
            InitParticle(m_particles[reuse++], m_direction);
        } else if (m_particles.size() < kMaxParticles) {
            InitParticle(m_particles.emplace_back(), m_direction);
            reuse = m_particles.size();
        } else {
            break; // full
        }
        ++m_spawned;
    }
}

void cParticleLayer::InitParticle(cParticle& p, const cVector3& direction) const
{
    p.direction = direction;
    p.position = SpawnPosition();
    p.age = 0;
    p.angle = 0;
    p.lifetime = m_desc.lifeMin + (m_desc.lifeMax - m_desc.lifeMin) * Unit();
    p.sampleRate = p.lifetime > 0 ? float(m_desc.samples) / p.lifetime : 0.0f;
    FillTables(p);
}

void cParticleLayer::FillTables(cParticle& p) const
{
    const uint32_t n = m_desc.samples;
    const bool shared = m_desc.sharedRandom;
    const float sharedU = shared ? Unit() : 0.0f;
    // Each key's value, chosen once for this particle.
    auto values = [&](const std::vector<cParticleRangeKey>& keys) {
        std::vector<float> v;
        v.reserve(keys.size());
        for (const cParticleRangeKey& k : keys)
            v.push_back(k.min + (k.max - k.min) * (shared ? sharedU : Unit()));
        return v;
    };
    const auto& vx = m_desc.velocityX;
    const auto& vy = m_desc.velocityY;
    const auto& vz = m_desc.velocityZ;
    if (!vx.empty() || !vy.empty() || !vz.empty()) {
        p.velocity.assign(size_t(n) * 3, 0.0f);
        Interpolate(vx, values(vx), n, p.velocity.data(), 3);
        Interpolate(vy, values(vy), n, p.velocity.data() + 1, 3);
        Interpolate(vz, values(vz), n, p.velocity.data() + 2, 3);
    } else {
        p.velocity.clear();
    }
    p.size.clear();
    if (!m_desc.size.empty()) {
        p.size.resize(n);
        Interpolate(m_desc.size, values(m_desc.size), n, p.size.data(), 1);
    }
    p.spin.clear();
    if (!m_desc.spin.empty()) {
        p.spin.resize(n);
        Interpolate(m_desc.spin, values(m_desc.spin), n, p.spin.data(), 1);
    }
    p.color.clear();
    if (!m_desc.color.empty() || !m_desc.alpha.empty()) {
        p.color.assign(size_t(n) * 4, 1.0f);
        std::vector<float> r, g, b, a;
        for (const cParticleColorKey& k : m_desc.color)
            r.push_back(k.r), g.push_back(k.g), b.push_back(k.b);
        for (const cParticleAlphaKey& k : m_desc.alpha)
            a.push_back(k.alpha);
        Interpolate(m_desc.color, r, n, p.color.data(), 4);
        Interpolate(m_desc.color, g, n, p.color.data() + 1, 4);
        Interpolate(m_desc.color, b, n, p.color.data() + 2, 4);
        Interpolate(m_desc.alpha, a, n, p.color.data() + 3, 4);
    }
}

void cParticleLayer::Simulate(float dt)
{
    m_cpu.clear();
    if (m_particles.empty()) {
        UploadVertices();
        return;
    }
    const uint32_t n = m_desc.samples;
    const cColor& limit = m_effect.GetColor();
    uint32_t written = 0;
    for (cParticle& p : m_particles) {
        p.age += dt;
        if (!p.IsAlive())
            continue;
        m_live = true;
        const double s = double(p.sampleRate) * p.age;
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
        if (speed > kZeroLength)
            p.position += (velocity * (1.0f / speed) + p.direction) * (dt * speed);
        // No brighter than the effect's colour, and never below 0.
        color.r = std::clamp(color.r, 0.0f, std::max(limit.r, 0.0f));
        color.g = std::clamp(color.g, 0.0f, std::max(limit.g, 0.0f));
        color.b = std::clamp(color.b, 0.0f, std::max(limit.b, 0.0f));
        color.a = std::clamp(color.a, 0.0f, std::max(limit.a, 0.0f));
        const uint32_t argb = color.ToARGB();
        const float sn = std::sin(p.angle) * size, cs = std::cos(p.angle) * size;
        const float corners[4][2] = {{-sn - cs, sn - cs}, {sn - cs, sn + cs}, {sn + cs, cs - sn}, {cs - sn, -sn - cs}};
        const float z = p.position.z + 0.5f * float(written);
        for (int c = 0; c < 4; ++c)
            m_cpu.push_back({p.position.x + corners[c][0], p.position.y + corners[c][1], z, argb, m_uv[2 * c],
                             m_uv[2 * c + 1]});
        ++written;
    }
    UploadVertices();
}

void cParticleLayer::UploadVertices()
{
    const uint32_t count = uint32_t(m_cpu.size());
    if (!cDirectGraphics::GetDevice())
        return; // simulated only: nothing to draw into
    if (m_vertices.GetCapacity() < count) {
        // Grown in steps, so a growing layer rarely makes a new buffer.
        m_vertices.SetCapacity(std::max(count, m_vertices.GetCapacity() * 2));
        cDirectGraphics::ForgetVertexBuffer(&m_vertices);
    }
    m_vertices.SetCount(count);
    if (count == 0)
        return;
    if (void* bits = m_vertices.Lock(0, count)) {
        std::memcpy(bits, m_cpu.data(), m_cpu.size() * sizeof(cColorVertex));
        m_vertices.Unlock();
    }
    m_vertices.SetFlags(cDirectGraphicsVertexBuffer::kContentsLost, false);
}

void cParticleLayer::Render()
{
    const uint32_t count = m_vertices.GetCount();
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (count == 0 || !cDirectGraphics::GetDevice() ||
        (m_vertices.GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost))
        return;
    cTextureResource* textureResource = m_binding ? m_binding->texture.Get() : nullptr;
    cDirectGraphicsTexture* texture = textureResource ? textureResource->GetTexture() : nullptr;
    cGEffect* effect = m_binding && m_binding->effect ? m_binding->effect->GetEffect() : nullptr;
    cDirectGraphicsShader* shader = effect && cDirectGraphics::Globals().shadersOn ? effect->GetSelectedShader() : nullptr;
    if (shader && !shader->GetEffect())
        shader = nullptr;
    if (!shader && !texture)
        return; // nothing to draw with

    graphics->SetWorldMatrix(cMatrix::Identity());
    m_vertices.Bind();
    graphics->GetQuadBuffer().BindIndices();
    const uint32_t blend = m_desc.blend;
    if (blend == kParticleBlendAdditive)
        graphics->SetAdditiveBlend(true);
    else if (blend >= 2 && blend <= 4)
        graphics->SetAdditiveBlend(false);
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    graphics->SetTextureFilter(platform::kFilterLinear);

    bool drawn = false;
    if (shader) {
        if (texture)
            texture->Bind(0);
        if (BeginShader(*shader)) {
            graphics->DrawIndexedTriangles(count, count / 2);
            EndShader(*shader);
            drawn = true;
        }
    }
    if (!drawn && texture) {
        texture->Bind(0);
        graphics->DrawIndexedTriangles(count, count / 2);
    }

    graphics->SetDepthTest(depth);
    if (blend >= 1 && blend <= 4)
        graphics->SetAdditiveBlend(false);
}
