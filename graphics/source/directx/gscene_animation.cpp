#include "graphics/source/directx/gscene_animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/gscene.h"
#include "graphics/source/directx/gscene_bone_animation.h"
#include "graphics/source/directx/gscene_item_ref.h"

namespace {

// floor(value) as an index in [0, limit]; NaN counts as 0.
uint32_t FloorIndex(float value, uint32_t limit)
{
    if (!(value > 0.0f))
        return 0;
    const double f = std::floor(double(value));
    return f >= double(limit) ? limit : uint32_t(f);
}

} // namespace

std::unique_ptr<cGSceneAnimation> cGSceneAnimation::Create(cGSceneItemRef& owner, const cGSceneItemRecord& item)
{
    switch (item.animationKind) {
    case kGSceneAnimationVertexKeys:
        return std::make_unique<cGSceneVertexKeyAnimation>(owner, item);
    case kGSceneAnimationFrameSheet:
        return std::make_unique<cGSceneFrameAnimation>(owner, item);
    case kGSceneAnimationBones:
        return std::make_unique<cGSceneBoneAnimation>(owner, item);
    default:
        return nullptr;
    }
}

cGSceneAnimation::cGSceneAnimation(cGSceneItemRef& owner) : m_owner(owner), m_item(owner.GetItem()) {}

cGSceneAnimation::~cGSceneAnimation() = default;

void cGSceneAnimation::Resume()
{
    if (m_clipName.IsValid())
        m_flags |= kPlaying;
}

bool cGSceneAnimation::SetClip(cNameId clip)
{
    const cGScene* scene = m_owner.GetScene();
    if (!scene || !m_item)
        return false;
    const cGSceneFileData& data = scene->GetData();
    for (uint32_t c = m_item->clips.first; c < m_item->clips.end; ++c)
        if (scene->GetName(data.clips[c].nameIndex) == clip) {
            m_clip = data.clips[c];
            m_clipName = clip;
            return true;
        }
    return false;
}

void cGSceneAnimation::SetDuration(cNameId clip, float seconds)
{
    m_durations[clip] = seconds;
    if (clip == m_clipName)
        m_clip.duration = seconds;
}

void cGSceneAnimation::SetLoop(cNameId clip, bool loop)
{
    uint32_t& flags = m_flagOverrides[clip]; // a new entry starts at 0
    flags = loop ? (flags | kLoop) : (flags & ~kLoop);
    if (clip == m_clipName)
        SetFlags(kLoop, loop);
}

float cGSceneAnimation::GetClipDuration(cNameId clip) const
{
    auto it = m_durations.find(clip);
    return it == m_durations.end() ? 0.0f : it->second;
}

uint32_t cGSceneAnimation::StartFlags(cNameId clip) const
{
    // The override carries the loop bit only, so a reverse set before
    // playing survives.
    uint32_t flags = m_flags;
    auto it = m_flagOverrides.find(clip);
    if (it != m_flagOverrides.end())
        flags = (flags & ~kLoop) | (it->second & kLoop);
    return flags | kPlaying;
}

float cGSceneAnimation::StartDuration(cNameId clip) const
{
    auto it = m_durations.find(clip);
    return it == m_durations.end() ? m_clip.duration : it->second;
}

bool cGSceneAnimation::AdvanceTime(float dt)
{
    const float duration = std::max(m_clip.duration, 0.0f);
    const bool loop = (m_flags & kLoop) != 0;
    if (m_flags & kReverse) {
        m_time -= dt;
        if (m_time > 0.0f)
            return false;
        if (!loop)
            m_flags &= ~kPlaying;
        m_time = loop && duration > 0.0f ? duration + std::fmod(m_time, duration) : 0.0f;
        return true;
    }
    m_time += dt;
    if (m_time <= duration)
        return false;
    if (!loop)
        m_flags &= ~kPlaying;
    m_time = loop ? (duration > 0.0f ? std::fmod(m_time, duration) : 0.0f) : duration;
    return true;
}

float cGSceneAnimation::Progress() const
{
    return m_clip.duration > 0.0f ? m_time / m_clip.duration : 0.0f;
}

// ---- frame sheets

cGSceneFrameAnimation::cGSceneFrameAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item)
    : cGSceneAnimation(owner)
{
    if (const cGScene* scene = owner.GetScene())
        m_layout = scene->GetData().frameLayouts[item.animationIndex];
}

bool cGSceneFrameAnimation::IsVisible() const
{
    return m_layout.frameCount > 0;
}

void cGSceneFrameAnimation::Play(cNameId clip)
{
    if (!SetClip(clip))
        return;
    m_flags = StartFlags(clip);
    m_clip.duration = StartDuration(clip);
    SetTime(0.0f);
}

void cGSceneFrameAnimation::Update(float dt)
{
    if (!(m_flags & kPlaying))
        return;
    AdvanceTime(dt);
    ApplyFrame(Progress());
}

void cGSceneFrameAnimation::SetTime(float seconds)
{
    const float duration = m_clip.duration;
    m_time = seconds;
    ApplyFrame(duration > 0.0f ? std::min(seconds, duration) / duration : 0.0f);
}

void cGSceneFrameAnimation::ApplyFrame(float progress)
{
    if (m_layout.frameCount == 0)
        return; // nothing to show
    const float at = m_clip.start + (m_clip.end - m_clip.start) * progress + 0.5f;
    m_frame = std::min(FloorIndex(at, m_layout.frameCount), m_layout.frameCount - 1);
    const uint32_t columns = std::max<uint32_t>(m_layout.columns, 1);
    m_owner.SetTextureOffset(m_layout.uStep * float(m_frame % columns), m_layout.vStep * float(m_frame / columns));
}

// ---- vertex keys

cGSceneVertexKeyAnimation::cGSceneVertexKeyAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item)
    : cGSceneAnimation(owner)
{
    const cGScene* scene = owner.GetScene();
    cDirectGraphicsVertexBuffer* shared = owner.GetSharedVertices();
    if (!scene || !shared)
        return;
    const cGSceneFileData& data = scene->GetData();
    m_keyCount = item.keys.Size();
    const cGSceneRange& channels = data.channelRanges[item.animationIndex];
    for (uint32_t c = channels.first; c < channels.end; ++c) {
        const cGSceneChannelRecord& record = data.channels[c];
        m_channels.push_back({&record, shared->GetElementOffset(platform::DeclUsage(record.usage), record.usageIndex)});
    }
    m_lastKey = m_keyCount ? m_keyCount - 1 : 0;
}

float cGSceneVertexKeyAnimation::KeyTime(uint32_t key) const
{
    return m_owner.GetScene()->GetData().keyTimes[m_item->keys.first + key];
}

void cGSceneVertexKeyAnimation::Play(cNameId clip)
{
    if (clip == m_clipName && (m_flags & kLoop) && (m_flags & kPlaying))
        return;
    if (!SetClip(clip))
        return;
    m_flags = StartFlags(clip);
    m_firstKey = m_lastKey = 0;
    if (m_keyCount) {
        m_firstKey = m_keyCount - 1;
        for (uint32_t k = 0; k < m_keyCount; ++k)
            if (KeyTime(k) >= m_clip.start) {
                m_firstKey = k;
                break;
            }
        m_lastKey = m_keyCount - 1;
        for (uint32_t k = m_firstKey; k < m_keyCount; ++k)
            if (KeyTime(k) >= m_clip.end) {
                m_lastKey = k;
                break;
            }
    }
    m_previous = m_next = m_firstKey;
    m_clip.duration = StartDuration(clip);
    SetTime((m_flags & kReverse) ? m_clip.duration : 0.0f);
}

void cGSceneVertexKeyAnimation::SetTime(float seconds)
{
    const float duration = std::max(m_clip.duration, 0.0f);
    m_time = std::max(seconds, 0.0f);
    if (m_time > duration)
        m_time = (m_flags & kLoop) && duration > 0.0f ? std::fmod(m_time, duration) : duration;
    WritePose();
}

void cGSceneVertexKeyAnimation::Update(float dt)
{
    cDirectGraphicsVertexBuffer* own = m_owner.GetOwnVertexCopy();
    const bool lost = own && (own->GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost);
    if (lost)
        m_owner.RefreshOwnVertices();
    if (m_flags & kPlaying) {
        if (AdvanceTime(dt))
            m_previous = m_next = (m_flags & kReverse) ? m_lastKey : m_firstKey;
    } else if (!lost) {
        return;
    }
    WritePose();
}

void cGSceneVertexKeyAnimation::PlaceCursor(float keyTime)
{
    if (m_keyCount == 0)
        return;
    uint32_t k = std::clamp(m_previous, m_firstKey, m_lastKey);
    while (k < m_lastKey && KeyTime(k + 1) <= keyTime)
        ++k;
    while (k > m_firstKey && KeyTime(k) > keyTime)
        --k;
    m_previous = k;
    m_next = std::min(k + 1, m_lastKey);
}

void cGSceneVertexKeyAnimation::WritePose()
{
    const cGScene* scene = m_owner.GetScene();
    if (!scene || m_keyCount == 0 || m_channels.empty() || !m_clipName.IsValid())
        return;
    const float first = KeyTime(m_firstKey), last = KeyTime(m_lastKey);
    const float at = first + (last - first) * std::clamp(Progress(), 0.0f, 1.0f);
    PlaceCursor(at);
    const float t0 = KeyTime(m_previous), t1 = KeyTime(m_next);
    float b = m_previous != m_next && t1 > t0 ? std::clamp((at - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;
    if (m_clip.options & kGSceneClipSnapKeys)
        b = b < 0.5f ? 0.0f : 1.0f;

    cDirectGraphicsVertexBuffer* own = m_owner.GetOwnVertexCopy();
    if (!own)
        return;
    uint8_t* vertices = static_cast<uint8_t*>(own->Lock(0, 0));
    if (!vertices)
        return;
    const cGSceneFileData& data = scene->GetData();
    const uint32_t stride = own->GetStride();
    const uint32_t count = std::min(own->GetCount(), m_item->vertices.Size());
    for (const cChannel& channel : m_channels) {
        const cGSceneRange& from = data.keyValues[channel.record->firstKey + m_previous];
        const cGSceneRange& to = data.keyValues[channel.record->firstKey + m_next];
        const bool two = channel.record->kind == kGSceneChannelTexCoord;
        for (uint32_t j = 0; j < count; ++j) {
            float value[3];
            if (two) {
                const cVector2& a = data.values2[from.first + j];
                const cVector2& c = data.values2[to.first + j];
                value[0] = a.x + b * (c.x - a.x);
                value[1] = a.y + b * (c.y - a.y);
            } else {
                const cVector3& a = data.values3[from.first + j];
                const cVector3& c = data.values3[to.first + j];
                value[0] = a.x + b * (c.x - a.x);
                value[1] = a.y + b * (c.y - a.y);
                value[2] = a.z + b * (c.z - a.z);
            }
            std::memcpy(vertices + size_t(j) * stride + channel.offset, value, two ? 8 : 12);
        }
    }
    own->Unlock();
}
