/*
 * Blends clip tracks over a bone tree and hands the resulting skin matrices to drawing. The
 * constructor flattens the item's bones into nodes and gives each clip a track; PlayTrack puts a
 * track on the active list, and StopLayer starts its fade out. Update ages the active tracks,
 * drops the stopped ones and turns weights into shares of 1, then EvaluateTrack adds keyed values
 * into sums on the nodes and BuildMatrices composes the pose from them. BeforeDraw passes on
 * whatever matrices the last build left, so Update has to run before the draw that should show it.
 */
#include "graphics/source/directx/gscene_bone_animation.h"

#include <algorithm>
#include <cmath>

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/g_effect.h"
#include "graphics/source/directx/gscene.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/shader_drawing.h"

namespace {

// Weights up to this count as no contribution: Update then holds the last pose, and BuildMatrices
// takes the bind value.
constexpr float kZeroWeight = kZeroLength;
constexpr uint32_t kNoNode = 0xffffffffu;

cQuaternion ToQuaternion(const cVector4& v)
{
    return {v.x, v.y, v.z, v.w};
}

} // namespace

cGSceneBoneAnimation::cGSceneBoneAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item)
    : cGSceneAnimation(owner)
{
    const cGScene* scene = owner.GetScene();
    // Without a scene the player stays empty: PlayTrack finds no clip and Update returns at once.
    if (!scene)
        return;
    const cGSceneFileData& data = scene->GetData();
    // Skin, bone and key records are held by pointer from here on, so the scene's tables must stay
    // in place as long as the player lives.
    mSkin = &data.skins[item.animationIndex];
    mKeyCount = item.keys.Size();

    // The bone tree below the roots (a tree: checked at load), built
    // without recursion.
    std::vector<std::pair<uint32_t, uint32_t>> pending; // bone record, parent node
    for (uint32_t b = mSkin->rootBones.first; b < mSkin->rootBones.end; ++b)
        pending.push_back({b, kNoNode});
    // The last entry is popped first, so reversing makes the first root come out first. Nodes end
    // up depth first, parents before children: root A with children B and C, then root D, gives A,
    // B, C, D.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const auto [record, parent] = pending.back();
        pending.pop_back();
        const uint32_t node = uint32_t(mNodes.size());
        mNodes.emplace_back();
        mNodes[node].record = &data.bones[record];
        if (parent == kNoNode)
            mRoots.push_back(node);
        else
            mNodes[parent].children.push_back(node);
        const cGSceneRange& children = data.bones[record].children;
        // Counting down from end and pushing c - 1 keeps the unsigned counter from wrapping when
        // first is 0. The range 3 to 5 pushes 4, then 3, so 3 is visited first.
        for (uint32_t c = children.end; c > children.first; --c)
            pending.push_back({c - 1, node});
    }

    const uint32_t skinCount = mSkin->skinBones.Size();
    mSkinNodes.assign(skinCount, -1);
    mSkinMatrices.assign(skinCount, cMatrix());
    // A skinIndex outside the skin's range marks a bone that moves its children but drives no skin
    // matrix.
    for (uint32_t n = 0; n < mNodes.size(); ++n)
        if (mNodes[n].record->skinIndex < skinCount)
            mSkinNodes[mNodes[n].record->skinIndex] = int32_t(n);

    // One track per clip, every one with the channels of the bones it finds.
    std::vector<cChannel> channels;
    for (uint32_t t = mSkin->tracks.first; t < mSkin->tracks.end; ++t) {
        const cGSceneBoneTrackRecord& keys = data.boneTracks[t];
        // Keys whose bone id is not in the tree are left out; with repeated ids the first node
        // gets them.
        for (uint32_t n = 0; n < mNodes.size(); ++n)
            if (mNodes[n].record->boneId == keys.boneId) {
                channels.push_back({n, &keys});
                break;
            }
    }
    for (uint32_t c = item.clips.first; c < item.clips.end; ++c) {
        const cGSceneClipRecord& clip = data.clips[c];
        cTrack track;
        track.clip = scene->GetName(clip.nameIndex);
        track.channels = channels;
        // The clip's window runs from the first key at or after its start to the first at or after
        // its end, or to the last key when there is none. With keys at 0, 10, 20 and 30, a clip
        // from 10 to 20 gets keys 1 and 2.
        if (mKeyCount) {
            track.firstKey = track.endKey = mKeyCount - 1;
            for (uint32_t k = 0; k < mKeyCount; ++k)
                if (KeyTime(k) >= clip.start) {
                    track.firstKey = k;
                    break;
                }
            for (uint32_t k = 0; k < mKeyCount; ++k)
                if (KeyTime(k) >= clip.end) {
                    track.endKey = k;
                    break;
                }
            // EvaluateTrack clamps between these two keys, which requires firstKey not to lie
            // above endKey.
            track.endKey = std::max(track.endKey, track.firstKey);
        }
        // When two clips share a name, the first one keeps it.
        mTrackByClip.emplace(track.clip, uint32_t(mTracks.size()));
        mTracks.push_back(std::move(track));
    }
    mActive.reserve(8);
}

// Keys are counted from the item's own first key; the caller keeps them below mKeyCount.
float cGSceneBoneAnimation::KeyTime(uint32_t key) const
{
    return mOwner.GetScene()->GetData().keyTimes[mItem->keys.first + key];
}

// The active list keeps the order in which tracks were started, so this is the layer's oldest
// track.
int cGSceneBoneAnimation::FirstActive(uint32_t layer) const
{
    for (uint32_t index : mActive)
        if (mTracks[index].layer == layer)
            return int(index);
    return -1;
}

bool cGSceneBoneAnimation::IsLayerPlaying(uint32_t layer) const
{
    const int index = FirstActive(layer);
    return index >= 0 && mTracks[index].state != kStopped;
}

// During a cross fade both the outgoing and the incoming track count. An empty layer gives 0.
float cGSceneBoneAnimation::GetLayerDuration(uint32_t layer) const
{
    float longest = 0.0f;
    for (uint32_t index : mActive)
        if (mTracks[index].layer == layer)
            longest = std::max(longest, mTracks[index].parameters.duration);
    return longest;
}

const cMatrix& cGSceneBoneAnimation::GetBoneMatrix(cNameId name) const
{
    const cGScene* scene = mOwner.GetScene();
    if (scene && mSkin)
        for (uint32_t s = 0; s < mSkinMatrices.size(); ++s)
            if (scene->GetName(scene->GetData().skinBones[mSkin->skinBones.first + s].nameIndex) == name)
                return mSkinMatrices[s];
    return cMatrix::Identity();
}

void cGSceneBoneAnimation::StopLayer(uint32_t layer)
{
    const int index = FirstActive(layer);
    if (index < 0)
        return;
    cTrack& track = mTracks[index];
    // A second call during the fade must not reset elapsed, or the fade would start over.
    if (track.state == kFadingOut || track.state == kStopped)
        return;
    track.state = kFadingOut;
    // The fade out counts its time from here and starts at the weight the track has now, even in
    // the middle of a fade in.
    track.elapsed = 0.0f;
}

// The new track reaches full weight in the next Update, while the one it replaces leaves by its
// own fade-out time.
void cGSceneBoneAnimation::Play(cNameId clip)
{
    PlayTrack(0, clip, cTrackParameters{});
}

void cGSceneBoneAnimation::PlayTrack(uint32_t layer, cNameId clip, const cTrackParameters& parameters)
{
    auto it = mTrackByClip.find(clip);
    if (it == mTrackByClip.end())
        return;
    const uint32_t index = it->second;
    // A clip has a single track, so it can't run on two layers at once or restart while still
    // fading out.
    if (std::find(mActive.begin(), mActive.end(), index) != mActive.end())
        return;
    // This must come before the push below: on an empty layer the new track would otherwise be the
    // first active one and be faded out itself.
    StopLayer(layer);
    // The current clip and flags are shared by the layers and describe the track started last.
    SetClip(clip);
    mFlags = StartFlags(clip);
    cTrack& track = mTracks[index];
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
    // The duration passed in by the caller is replaced. A duration of 0 or less becomes one
    // second.
    track.parameters.duration = duration > 0.0f ? duration : 1.0f;
    mClip.duration = track.parameters.duration;
    mActive.push_back(index);
}

cGSceneBoneAnimation::TrackState cGSceneBoneAnimation::GetTrackState(cNameId clip) const
{
    auto it = mTrackByClip.find(clip);
    if (it == mTrackByClip.end() || std::find(mActive.begin(), mActive.end(), it->second) == mActive.end())
        return kStopped;
    return mTracks[it->second].state;
}

float cGSceneBoneAnimation::GetTrackWeight(cNameId clip) const
{
    auto it = mTrackByClip.find(clip);
    return it == mTrackByClip.end() ? 0.0f : mTracks[it->second].weight;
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

// Finds the two keys around the track's time and adds their blend, scaled by the track's share, to
// the node sums. Update must have cleared the sums and set the share first.
void cGSceneBoneAnimation::EvaluateTrack(cTrack& track)
{
    if (mKeyCount == 0)
        return;
    const float duration = track.parameters.duration;
    // Every track wraps, looping or not: a layer keeps its clip running
    // until it is stopped or another clip takes it over, which scenes rely
    // on for their idle motions.
    if (track.time >= duration) {
        // The remainder is kept so that motion stays even across the wrap: with a duration of 2, a
        // time of 2.5 becomes 0.5.
        track.time = duration > 0.0f ? std::fmod(track.time, duration) : 0.0f;
        track.previous = track.firstKey;
    }
    // Play time is mapped linearly onto key time, so the duration sets the speed. With keys from
    // 10 to 20 and a duration of 2, time 0.5 is progress 0.25 and key time 12.5.
    const float first = KeyTime(track.firstKey), last = KeyTime(track.endKey);
    const float progress = duration > 0.0f ? std::clamp(track.time / duration, 0.0f, 1.0f) : 0.0f;
    const float at = first + (last - first) * progress;
    // The search starts at the last key used, so a small step costs little; the second loop covers
    // a cursor that is ahead of the time. With keys at 10, 12, 16 and 20, key time 12.5 lands
    // between 12 and 16 with b = 0.125.
    uint32_t k = std::clamp(track.previous, track.firstKey, track.endKey);
    while (k < track.endKey && KeyTime(k + 1) <= at)
        ++k;
    while (k > track.firstKey && KeyTime(k) > at)
        --k;
    track.previous = k;
    track.next = std::min(k + 1, track.endKey);
    const float t0 = KeyTime(track.previous), t1 = KeyTime(track.next);
    const float b = track.previous != track.next && t1 > t0 ? std::clamp((at - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;

    const cGSceneFileData& data = mOwner.GetScene()->GetData();
    const float share = track.share;
    for (const cChannel& channel : track.channels) {
        cNode& node = mNodes[channel.node];
        const cGSceneBoneTrackRecord& keys = *channel.keys;
        // Values are stored one per item key, so a range that isn't empty must cover the keys of
        // the window. An empty one adds no weight, and the bone keeps its bind value for that
        // part.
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
    if (mActive.empty())
        return;
    // The sums gather across tracks, so leftovers from the last frame would add to this one.
    for (cNode& node : mNodes) {
        node.scaleSum = node.translationSum = cVector3();
        node.rotationSum = cVector4();
        node.scaleWeight = node.translationWeight = node.rotationWeight = 0.0f;
        node.touched = false;
    }
    float total = 0.0f;
    std::vector<uint32_t> remaining;
    remaining.reserve(mActive.size());
    for (uint32_t index : mActive) {
        UpdateTrack(mTracks[index], dt);
        // A track whose fade ends in this step is dropped before shares are worked out and no
        // longer affects the pose.
        if (mTracks[index].state != kStopped) {
            remaining.push_back(index);
            total += mTracks[index].weight;
        }
    }
    mActive.swap(remaining);
    if (mActive.empty()) {
        mFlags &= ~kPlaying;
        return;
    }
    mFlags |= kPlaying;
    // Guards the division below, for instance when a fade in starts with dt 0. The last pose
    // stays.
    if (total <= kZeroWeight)
        return;
    for (uint32_t index : mActive) {
        // Shares need the finished total, hence a second loop. Weights 1 and 0.5 give 2/3 and 1/3;
        // a lone track gets a share of 1 even while it is fading in.
        mTracks[index].share = mTracks[index].weight / total;
        EvaluateTrack(mTracks[index]);
    }
    BuildMatrices();
}

// Walks the tree from the roots, rebuilding touched nodes and what hangs below them, then
// refreshes the matching skin matrices. Other nodes keep their world matrix.
void cGSceneBoneAnimation::BuildMatrices()
{
    struct cVisit {
        uint32_t node;
        cMatrix parent;
        bool forced;
    };
    std::vector<cVisit> pending;
    for (auto it = mRoots.rbegin(); it != mRoots.rend(); ++it)
        pending.push_back({*it, cMatrix::Identity(), false});
    while (!pending.empty()) {
        // Taken by copy, since the pop and the pushes below would invalidate a reference into the
        // vector.
        const cVisit visit = pending.back();
        pending.pop_back();
        cNode& node = mNodes[visit.node];
        const bool build = visit.forced || node.touched;
        if (build) {
            const cGSceneBoneRecord& bind = *node.record;
            const cQuaternion rotation =
                node.rotationWeight > kZeroWeight
                    ? QuaternionSlerp(ToQuaternion(node.rotationSum), bind.bindRotation, 1.0f - node.rotationWeight)
                    : bind.bindRotation;
            // Tracks without keys for this bone leave a gap in the weight, which the bind value
            // fills. If just the track with share 2/3 has scales, the result is 1/3 of bindScale
            // plus the sum, which already carries its 2/3.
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
            // Matrices apply left to right: the bone's own transform first, then its parent's.
            node.world = local * visit.parent;
            // A node rebuilt because of its parent must be marked too, or the skin loop below
            // would pass it over.
            node.touched = true;
        }
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            pending.push_back({*it, node.world, build});
    }
    const cGSceneFileData& data = mOwner.GetScene()->GetData();
    for (uint32_t s = 0; s < mSkinNodes.size(); ++s) {
        const int32_t n = mSkinNodes[s];
        // The offset takes a vertex into the bone's space and the world matrix takes it out again
        // in the current pose.
        if (n >= 0 && mNodes[n].touched)
            mSkinMatrices[s] = data.skinBones[mSkin->skinBones.first + s].offset * mNodes[n].world;
    }
}

void cGSceneBoneAnimation::BeforeDraw(cGEffect* effect)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (effect) {
        if (effect != mCachedEffect) {
            // The vertex source is reset when the first effect arrives, not on a later change from
            // one effect to another.
            if (!mCachedEffect)
                mOwner.ResetVertexSource();
            mCachedEffect = effect;
        }
        const cDirectGraphicsShader* shader = effect->GetSelectedShader();
        // Handles that belong to another effect than the selected shader's are passed over.
        for (const cShaderParameter& handle : effect->GetParameterHandles("g_Bones"))
            if (shader && handle.effect == shader->GetEffect())
                SetShaderMatrices(handle, mSkinMatrices.data(), uint32_t(mSkinMatrices.size()));
        return;
    }
    graphics->SetVertexBlend(true);
    const cMatrix& world = cDirectGraphics::Globals().world;
    // On this path the device blends with these matrices alone, so the item's world matrix is
    // multiplied into each. The effect path passes skin matrices without it.
    for (uint32_t i = 0; i < mSkinMatrices.size(); ++i)
        graphics->SetWorldMatrixAt(i, mSkinMatrices[i] * world);
}

void cGSceneBoneAnimation::AfterDraw()
{
    cDirectGraphics::GetInstance()->SetVertexBlend(false);
    // The world matrix drawn with next is the global one again.
    cDirectGraphics::GetInstance()->SetWorldMatrixAt(0, cDirectGraphics::Globals().world);
}
