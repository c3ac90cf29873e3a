#include "graphics/source/directx/gscene_bone_animation.h"

#include <algorithm>
#include <cmath>

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/gscene.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/shader_drawing.h"

namespace {

constexpr float kZeroWeight = kZeroLength;
constexpr uint32_t kNoNode = 0xffffffffu;

cQuaternion ToQuaternion(const cVector4& v) { return {v.x, v.y, v.z, v.w}; }

} // namespace

cGSceneBoneAnimation::cGSceneBoneAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item)
    : cGSceneAnimation(owner)
{
    const cGScene* scene = owner.GetScene();
    if (!scene)
        return;
    const cGSceneFileData& data = scene->GetData();
    m_skin = &data.skins[item.animationIndex];
    m_keyCount = item.keys.Size();

    // The bone tree below the roots (a tree: checked at load), built
    // without recursion.
    std::vector<std::pair<uint32_t, uint32_t>> pending; // bone record, parent node
    for (uint32_t b = m_skin->rootBones.first; b < m_skin->rootBones.end; ++b)
        pending.push_back({b, kNoNode});
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const auto [record, parent] = pending.back();
        pending.pop_back();
        const uint32_t node = uint32_t(m_nodes.size());
        m_nodes.emplace_back();
        m_nodes[node].record = &data.bones[record];
        if (parent == kNoNode)
            m_roots.push_back(node);
        else
            m_nodes[parent].children.push_back(node);
        const cGSceneRange& children = data.bones[record].children;
        for (uint32_t c = children.end; c > children.first; --c)
            pending.push_back({c - 1, node});
    }

    const uint32_t skinCount = m_skin->skinBones.Size();
    m_skinNodes.assign(skinCount, -1);
    m_skinMatrices.assign(skinCount, cMatrix());
    for (uint32_t n = 0; n < m_nodes.size(); ++n)
        if (m_nodes[n].record->skinIndex < skinCount)
            m_skinNodes[m_nodes[n].record->skinIndex] = int32_t(n);

    // One track per clip, every one with the channels of the bones it finds.
    std::vector<cChannel> channels;
    for (uint32_t t = m_skin->tracks.first; t < m_skin->tracks.end; ++t) {
        const cGSceneBoneTrackRecord& keys = data.boneTracks[t];
        for (uint32_t n = 0; n < m_nodes.size(); ++n)
            if (m_nodes[n].record->boneId == keys.boneId) {
                channels.push_back({n, &keys});
                break;
            }
    }
    for (uint32_t c = item.clips.first; c < item.clips.end; ++c) {
        const cGSceneClipRecord& clip = data.clips[c];
        cTrack track;
        track.clip = scene->GetName(clip.nameIndex);
        track.channels = channels;
        if (m_keyCount) {
            track.firstKey = track.endKey = m_keyCount - 1;
            for (uint32_t k = 0; k < m_keyCount; ++k)
                if (KeyTime(k) >= clip.start) {
                    track.firstKey = k;
                    break;
                }
            for (uint32_t k = 0; k < m_keyCount; ++k)
                if (KeyTime(k) >= clip.end) {
                    track.endKey = k;
                    break;
                }
            track.endKey = std::max(track.endKey, track.firstKey);
        }
        m_trackByClip.emplace(track.clip, uint32_t(m_tracks.size()));
        m_tracks.push_back(std::move(track));
    }
    m_active.reserve(8);
}

float cGSceneBoneAnimation::KeyTime(uint32_t key) const
{
    return m_owner.GetScene()->GetData().keyTimes[m_item->keys.first + key];
}

int cGSceneBoneAnimation::FirstActive(uint32_t layer) const
{
    for (uint32_t index : m_active)
        if (m_tracks[index].layer == layer)
            return int(index);
    return -1;
}

bool cGSceneBoneAnimation::IsLayerPlaying(uint32_t layer) const
{
    const int index = FirstActive(layer);
    return index >= 0 && m_tracks[index].state != kStopped;
}

float cGSceneBoneAnimation::GetLayerDuration(uint32_t layer) const
{
    float longest = 0.0f;
    for (uint32_t index : m_active)
        if (m_tracks[index].layer == layer)
            longest = std::max(longest, m_tracks[index].parameters.duration);
    return longest;
}

const cMatrix& cGSceneBoneAnimation::GetBoneMatrix(cNameId name) const
{
    const cGScene* scene = m_owner.GetScene();
    if (scene && m_skin)
        for (uint32_t s = 0; s < m_skinMatrices.size(); ++s)
            if (scene->GetName(scene->GetData().skinBones[m_skin->skinBones.first + s].nameIndex) == name)
                return m_skinMatrices[s];
    return cMatrix::Identity();
}

void cGSceneBoneAnimation::StopLayer(uint32_t layer)
{
    const int index = FirstActive(layer);
    if (index < 0)
        return;
    cTrack& track = m_tracks[index];
    if (track.state == kFadingOut || track.state == kStopped)
        return;
    track.state = kFadingOut;
    track.elapsed = 0.0f;
}

void cGSceneBoneAnimation::Play(cNameId clip)
{
    PlayTrack(0, clip, cTrackParameters{});
}

void cGSceneBoneAnimation::PlayTrack(uint32_t layer, cNameId clip, const cTrackParameters& parameters)
{
    auto it = m_trackByClip.find(clip);
    if (it == m_trackByClip.end())
        return;
    const uint32_t index = it->second;
    if (std::find(m_active.begin(), m_active.end(), index) != m_active.end())
        return;
    StopLayer(layer);
    SetClip(clip);
    m_flags = StartFlags(clip);
    cTrack& track = m_tracks[index];
    track.layer = layer;
    track.state = kFadingIn;
    track.parameters = parameters;
    track.weight = 0.0f;
    track.time = 0.0f;
    track.elapsed = 0.0f;
    track.previous = track.firstKey;
    track.next = std::min(track.firstKey + 1, track.endKey);
    // The clip's own play time unless one was set for it.
    const float duration = StartDuration(clip);
    track.parameters.duration = duration > 0.0f ? duration : 1.0f;
    m_clip.duration = track.parameters.duration;
    m_active.push_back(index);
}

cGSceneBoneAnimation::TrackState cGSceneBoneAnimation::GetTrackState(cNameId clip) const
{
    auto it = m_trackByClip.find(clip);
    if (it == m_trackByClip.end() || std::find(m_active.begin(), m_active.end(), it->second) == m_active.end())
        return kStopped;
    return m_tracks[it->second].state;
}

float cGSceneBoneAnimation::GetTrackWeight(cNameId clip) const
{
    auto it = m_trackByClip.find(clip);
    return it == m_trackByClip.end() ? 0.0f : m_tracks[it->second].weight;
}

void cGSceneBoneAnimation::UpdateTrack(cTrack& track, float dt) const
{
    track.time += dt;
    track.elapsed += dt;
    const cTrackParameters& p = track.parameters;
    if (track.state == kFadingIn) {
        // A fade time of 0 switches at once.
        track.weight = p.fadeIn > 0.0f ? std::min(p.targetWeight, track.weight + dt / p.fadeIn) : p.targetWeight;
        if (track.elapsed >= p.fadeIn) {
            track.weight = p.targetWeight;
            track.state = kTrackPlaying;
        }
    } else if (track.state == kFadingOut) {
        track.weight = p.fadeOut > 0.0f ? std::max(0.0f, track.weight - dt / p.fadeOut) : 0.0f;
        if (track.elapsed >= p.fadeOut) {
            track.weight = 0.0f;
            track.state = kStopped;
        }
    }
}

void cGSceneBoneAnimation::EvaluateTrack(cTrack& track)
{
    if (m_keyCount == 0)
        return;
    const float duration = track.parameters.duration;
    // Every track wraps, looping or not: a layer keeps its clip running
    // until it is stopped or another clip takes it over, which scenes rely
    // on for their idle motions.
    if (track.time >= duration) {
        track.time = duration > 0.0f ? std::fmod(track.time, duration) : 0.0f;
        track.previous = track.firstKey;
    }
    const float first = KeyTime(track.firstKey), last = KeyTime(track.endKey);
    const float progress = duration > 0.0f ? std::clamp(track.time / duration, 0.0f, 1.0f) : 0.0f;
    const float at = first + (last - first) * progress;
    uint32_t k = std::clamp(track.previous, track.firstKey, track.endKey);
    while (k < track.endKey && KeyTime(k + 1) <= at)
        ++k;
    while (k > track.firstKey && KeyTime(k) > at)
        --k;
    track.previous = k;
    track.next = std::min(k + 1, track.endKey);
    const float t0 = KeyTime(track.previous), t1 = KeyTime(track.next);
    const float b = track.previous != track.next && t1 > t0 ? std::clamp((at - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;

    const cGSceneFileData& data = m_owner.GetScene()->GetData();
    const float share = track.share;
    for (const cChannel& channel : track.channels) {
        cNode& node = m_nodes[channel.node];
        const cGSceneBoneTrackRecord& keys = *channel.keys;
        if (!keys.rotations.IsEmpty()) {
            const cQuaternion q = QuaternionSlerp(ToQuaternion(data.values4[keys.rotations.first + track.previous]),
                                                  ToQuaternion(data.values4[keys.rotations.first + track.next]), b);
            node.rotationSum.x += q.x * share;
            node.rotationSum.y += q.y * share;
            node.rotationSum.z += q.z * share;
            node.rotationSum.w += q.w * share;
            node.rotationWeight += share;
        }
        if (!keys.scales.IsEmpty()) {
            node.scaleSum += Vec3Lerp(data.values3[keys.scales.first + track.previous],
                                      data.values3[keys.scales.first + track.next], b) *
                             share;
            node.scaleWeight += share;
        }
        if (!keys.translations.IsEmpty()) {
            node.translationSum += Vec3Lerp(data.values3[keys.translations.first + track.previous],
                                            data.values3[keys.translations.first + track.next], b) *
                                   share;
            node.translationWeight += share;
        }
        node.touched = true;
    }
}

void cGSceneBoneAnimation::Update(float dt)
{
    if (m_active.empty())
        return;
    for (cNode& node : m_nodes) {
        node.scaleSum = node.translationSum = cVector3();
        node.rotationSum = cVector4();
        node.scaleWeight = node.translationWeight = node.rotationWeight = 0.0f;
        node.touched = false;
    }
    float total = 0.0f;
    std::vector<uint32_t> remaining;
    remaining.reserve(m_active.size());
    for (uint32_t index : m_active) {
        UpdateTrack(m_tracks[index], dt);
        if (m_tracks[index].state != kStopped) {
            remaining.push_back(index);
            total += m_tracks[index].weight;
        }
    }
    m_active.swap(remaining);
    if (m_active.empty()) {
        m_flags &= ~kPlaying;
        return;
    }
    m_flags |= kPlaying;
    if (total <= kZeroWeight)
        return;
    for (uint32_t index : m_active) {
        m_tracks[index].share = m_tracks[index].weight / total;
        EvaluateTrack(m_tracks[index]);
    }
    BuildMatrices();
}

void cGSceneBoneAnimation::BuildMatrices()
{
    struct cVisit {
        uint32_t node;
        cMatrix parent;
        bool forced;
    };
    std::vector<cVisit> pending;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        pending.push_back({*it, cMatrix::Identity(), false});
    while (!pending.empty()) {
        const cVisit visit = pending.back();
        pending.pop_back();
        cNode& node = m_nodes[visit.node];
        const bool build = visit.forced || node.touched;
        if (build) {
            const cGSceneBoneRecord& bind = *node.record;
            const cQuaternion rotation = node.rotationWeight > kZeroWeight
                                             ? QuaternionSlerp(ToQuaternion(node.rotationSum), bind.bindRotation,
                                                               1.0f - node.rotationWeight)
                                             : bind.bindRotation;
            const cVector3 scale = node.scaleWeight > kZeroWeight
                                       ? bind.bindScale * (1.0f - node.scaleWeight) + node.scaleSum
                                       : bind.bindScale;
            const cVector3 translation =
                node.translationWeight > kZeroWeight
                    ? bind.bindTranslation * (1.0f - node.translationWeight) + node.translationSum
                    : bind.bindTranslation;
            cMatrix local = MatrixRotationQuaternion(rotation);
            MatrixScaleRows(local, scale);
            local.SetTranslation(translation);
            node.world = local * visit.parent;
            node.touched = true;
        }
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            pending.push_back({*it, node.world, build});
    }
    const cGSceneFileData& data = m_owner.GetScene()->GetData();
    for (uint32_t s = 0; s < m_skinNodes.size(); ++s) {
        const int32_t n = m_skinNodes[s];
        if (n >= 0 && m_nodes[n].touched)
            m_skinMatrices[s] = data.skinBones[m_skin->skinBones.first + s].offset * m_nodes[n].world;
    }
}

void cGSceneBoneAnimation::BeforeDraw(cGEffect* effect)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (effect) {
        if (effect != m_cachedEffect) {
            if (!m_cachedEffect)
                m_owner.ResetVertexSource();
            m_cachedEffect = effect;
        }
        const cDirectGraphicsShader* shader = effect->GetSelectedShader();
        for (const cShaderParameter& handle : effect->GetParameterHandles("g_Bones"))
            if (shader && handle.effect == shader->GetEffect())
                SetShaderMatrices(handle, m_skinMatrices.data(), uint32_t(m_skinMatrices.size()));
        return;
    }
    graphics->SetVertexBlend(true);
    const cMatrix& world = cDirectGraphics::Globals().world;
    for (uint32_t i = 0; i < m_skinMatrices.size(); ++i)
        graphics->SetWorldMatrixAt(i, m_skinMatrices[i] * world);
}

void cGSceneBoneAnimation::AfterDraw()
{
    cDirectGraphics::GetInstance()->SetVertexBlend(false);
    // The world matrix drawn with next is the global one again.
    cDirectGraphics::GetInstance()->SetWorldMatrixAt(0, cDirectGraphics::Globals().world);
}
