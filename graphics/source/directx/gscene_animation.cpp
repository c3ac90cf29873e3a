/*
 * Plays clips on model items: frame sheets shift the item's texture offset, and vertex keys blend
 * stored poses into the item's own vertex buffer. Create picks the class by the item's kind, Play
 * chooses a clip and sets its flags, duration and time, and Update advances the time and applies
 * the result. The base class holds the current clip and time, and the duration and loop overrides
 * by clip name, which outlast a single play. Progress, the time divided by the duration, links
 * seconds to frames or keys.
 */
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
uint32_t FloorFrameIndex(float value, uint32_t limit)
{
    // Written as a negation because comparisons with NaN are false, and converting NaN to an
    // integer would be undefined.
    if (!(value > 0.0f))
        return 0;
    const double f = std::floor(double(value));
    // The limit is applied before the cast, since a value too large for uint32_t has no defined
    // conversion. With limit 5, 7.9 gives 5; with limit 10 it gives 7.
    return f >= double(limit) ? limit : uint32_t(f);
}

} // namespace

std::unique_ptr<cGSceneAnimation> cGSceneAnimation::Create(cGSceneItemRef& owner, const cGSceneItemRecord& item)
{
    switch (item.animationKind) {
    case kGSceneAnimationVertexKeys: return std::make_unique<cGSceneVertexKeyAnimation>(owner, item);
    case kGSceneAnimationFrameSheet: return std::make_unique<cGSceneFrameAnimation>(owner, item);
    case kGSceneAnimationBones: return std::make_unique<cGSceneBoneAnimation>(owner, item);
    default: return nullptr;
    }
}

cGSceneAnimation::cGSceneAnimation(cGSceneItemRef& owner) : mOwner(owner), mItem(owner.GetItem()) {}

cGSceneAnimation::~cGSceneAnimation() = default;

void cGSceneAnimation::Resume()
{
    if (mClipName.IsValid())
        mFlags |= kPlaying;
}

// Searches only the item's own range of the clip table. When the name is not there, the previous
// clip stays current.
bool cGSceneAnimation::SetClip(cNameId clip)
{
    const cGScene* scene = mOwner.GetScene();
    if (!scene || !mItem)
        return false;
    const cGSceneFileData& data = scene->GetData();
    for (uint32_t c = mItem->clips.first; c < mItem->clips.end; ++c)
        if (scene->GetName(data.clips[c].nameIndex) == clip) {
            // A copy, so a duration override changes this animation alone and not the scene's
            // table.
            mClip = data.clips[c];
            mClipName = clip;
            return true;
        }
    return false;
}

// The override is kept for later plays too. For the current clip it applies at once while mTime
// stays, so progress jumps: at 1 second, going from 2 to 4 seconds moves it from 0.5 to 0.25.
void cGSceneAnimation::SetDuration(cNameId clip, float seconds)
{
    mDurations[clip] = seconds;
    if (clip == mClipName)
        mClip.duration = seconds;
}

void cGSceneAnimation::SetLoop(cNameId clip, bool loop)
{
    uint32_t& flags = mFlagOverrides[clip]; // a new entry starts at 0
    flags = loop ? (flags | kLoop) : (flags & ~kLoop);
    if (clip == mClipName)
        SetFlags(kLoop, loop);
}

// Answers from the overrides alone, so a clip without one gives 0 here, while StartDuration falls
// back to mClip.
float cGSceneAnimation::GetClipDuration(cNameId clip) const
{
    auto it = mDurations.find(clip);
    return it == mDurations.end() ? 0.0f : it->second;
}

uint32_t cGSceneAnimation::StartFlags(cNameId clip) const
{
    // The override carries the loop bit only, so a reverse set before
    // playing survives.
    uint32_t flags = mFlags;
    auto it = mFlagOverrides.find(clip);
    if (it != mFlagOverrides.end())
        flags = (flags & ~kLoop) | (it->second & kLoop);
    return flags | kPlaying;
}

// Call after SetClip: without an override the result is the duration of whichever clip mClip
// holds.
float cGSceneAnimation::StartDuration(cNameId clip) const
{
    auto it = mDurations.find(clip);
    return it == mDurations.end() ? mClip.duration : it->second;
}

// True when this step passed the duration or, in reverse, came down to 0; the vertex-key Update
// then resets its cursor. A clip that does not loop also stops playing there.
bool cGSceneAnimation::AdvanceTime(float dt)
{
    const float duration = std::max(mClip.duration, 0.0f);
    const bool loop = (mFlags & kLoop) != 0;
    if (mFlags & kReverse) {
        mTime -= dt;
        if (mTime > 0.0f)
            return false;
        if (!loop)
            mFlags &= ~kPlaying;
        // The remainder keeps the sign of mTime, which is 0 or below here: with duration 2, both
        // -0.5 and -4.5 give 1.5.
        mTime = loop && duration > 0.0f ? duration + std::fmod(mTime, duration) : 0.0f;
        return true;
    }
    mTime += dt;
    if (mTime <= duration)
        return false;
    if (!loop)
        mFlags &= ~kPlaying;
    // A loop carries the excess over, so with duration 2 a time of 2.5 becomes 0.5; a single play
    // rests at 2.
    mTime = loop ? (duration > 0.0f ? std::fmod(mTime, duration) : 0.0f) : duration;
    return true;
}

float cGSceneAnimation::Progress() const
{
    return mClip.duration > 0.0f ? mTime / mClip.duration : 0.0f;
}

// ---- frame sheets

cGSceneFrameAnimation::cGSceneFrameAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item)
    : cGSceneAnimation(owner)
{
    // For this kind animationIndex counts into the frame layouts; the vertex-key class uses the
    // same field for channel ranges.
    if (const cGScene* scene = owner.GetScene())
        mLayout = scene->GetData().frameLayouts[item.animationIndex];
}

bool cGSceneFrameAnimation::IsVisible() const
{
    return mLayout.frameCount > 0;
}

void cGSceneFrameAnimation::Play(cNameId clip)
{
    if (!SetClip(clip))
        return;
    mFlags = StartFlags(clip);
    mClip.duration = StartDuration(clip);
    SetTime(0.0f);
}

void cGSceneFrameAnimation::Update(float dt)
{
    if (!(mFlags & kPlaying))
        return;
    AdvanceTime(dt);
    ApplyFrame(Progress());
}

void cGSceneFrameAnimation::SetTime(float seconds)
{
    const float duration = mClip.duration;
    mTime = seconds;
    ApplyFrame(duration > 0.0f ? std::min(seconds, duration) / duration : 0.0f);
}

void cGSceneFrameAnimation::ApplyFrame(float progress)
{
    if (mLayout.frameCount == 0)
        return; // nothing to show
    // The clip's start and end are frame numbers, and the added half rounds to the nearest: from 0
    // to 7 at progress 0.5 the sum is 4.0, frame 4.
    const float at = mClip.start + (mClip.end - mClip.start) * progress + 0.5f;
    mFrame = std::min(FloorFrameIndex(at, mLayout.frameCount), mLayout.frameCount - 1);
    const uint32_t columns = std::max<uint32_t>(mLayout.columns, 1);
    // Frames run along a row, then on to the next: with 4 columns, frame 6 is column 2 of row 1.
    mOwner.SetTextureOffset(mLayout.uStep * float(mFrame % columns), mLayout.vStep * float(mFrame / columns));
}

// ---- vertex keys

cGSceneVertexKeyAnimation::cGSceneVertexKeyAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item)
    : cGSceneAnimation(owner)
{
    const cGScene* scene = owner.GetScene();
    cDirectGraphicsVertexBuffer* shared = owner.GetSharedVertices();
    // Leaves the channel list empty, which makes WritePose return early.
    if (!scene || !shared)
        return;
    const cGSceneFileData& data = scene->GetData();
    mKeyCount = item.keys.Size();
    const cGSceneRange& channels = data.channelRanges[item.animationIndex];
    for (uint32_t c = channels.first; c < channels.end; ++c) {
        const cGSceneChannelRecord& record = data.channels[c];
        // Points into the scene's channel table, so the scene must outlive this object. The offset
        // comes from the shared buffer but is applied to the own copy, so both need the same
        // layout.
        mChannels.push_back({&record, shared->GetElementOffset(platform::DeclUsage(record.usage), record.usageIndex)});
    }
    mLastKey = mKeyCount ? mKeyCount - 1 : 0;
}

float cGSceneVertexKeyAnimation::KeyTime(uint32_t key) const
{
    return mOwner.GetScene()->GetData().keyTimes[mItem->keys.first + key];
}

void cGSceneVertexKeyAnimation::Play(cNameId clip)
{
    // Asking again for a looping clip that is already playing lets it run on instead of jumping
    // back to its start.
    if (clip == mClipName && (mFlags & kLoop) && (mFlags & kPlaying))
        return;
    if (!SetClip(clip))
        return;
    mFlags = StartFlags(clip);
    mFirstKey = mLastKey = 0;
    if (mKeyCount) {
        // The first key at or after the clip's start, or the last key if there is none. Keys at 0,
        // 10, 20 and 30 with a clip from 10 to 25 give first key 1 and last key 3.
        mFirstKey = mKeyCount - 1;
        for (uint32_t k = 0; k < mKeyCount; ++k)
            if (KeyTime(k) >= mClip.start) {
                mFirstKey = k;
                break;
            }
        mLastKey = mKeyCount - 1;
        for (uint32_t k = mFirstKey; k < mKeyCount; ++k)
            if (KeyTime(k) >= mClip.end) {
                mLastKey = k;
                break;
            }
    }
    mPrevious = mNext = mFirstKey;
    // Set before SetTime, which limits the time to it and writes the pose at once. Reverse play
    // starts at the full duration and runs down.
    mClip.duration = StartDuration(clip);
    SetTime((mFlags & kReverse) ? mClip.duration : 0.0f);
}

void cGSceneVertexKeyAnimation::SetTime(float seconds)
{
    const float duration = std::max(mClip.duration, 0.0f);
    mTime = std::max(seconds, 0.0f);
    // The duration itself is kept even in a loop, so the last pose can be shown. With duration 2,
    // a time of 5 becomes 1 in a loop and 2 otherwise.
    if (mTime > duration)
        mTime = (mFlags & kLoop) && duration > 0.0f ? std::fmod(mTime, duration) : duration;
    WritePose();
}

void cGSceneVertexKeyAnimation::Update(float dt)
{
    cDirectGraphicsVertexBuffer* own = mOwner.GetOwnVertexCopy();
    const bool lost = own && (own->GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost);
    // The own vertices are refreshed first because WritePose fills in only the animated channels.
    // A stopped animation also goes on to write its pose in this case.
    if (lost)
        mOwner.RefreshOwnVertices();
    if (mFlags & kPlaying) {
        // After an end is passed the cursor returns to the key where the next pass begins, so
        // PlaceCursor has a short way to walk.
        if (AdvanceTime(dt))
            mPrevious = mNext = (mFlags & kReverse) ? mLastKey : mFirstKey;
    } else if (!lost) {
        return;
    }
    WritePose();
}

// Walks from the previous position, forward and then back, instead of searching all keys. Within
// the clip's keys, mPrevious ends on the last one at or before the time: keys at 0, 10 and 20 with
// time 12 give 1 and 2. On the last key both positions are equal.
void cGSceneVertexKeyAnimation::PlaceCursor(float keyTime)
{
    if (mKeyCount == 0)
        return;
    uint32_t k = std::clamp(mPrevious, mFirstKey, mLastKey);
    while (k < mLastKey && KeyTime(k + 1) <= keyTime)
        ++k;
    while (k > mFirstKey && KeyTime(k) > keyTime)
        --k;
    mPrevious = k;
    mNext = std::min(k + 1, mLastKey);
}

void cGSceneVertexKeyAnimation::WritePose()
{
    const cGScene* scene = mOwner.GetScene();
    if (!scene || mKeyCount == 0 || mChannels.empty() || !mClipName.IsValid())
        return;
    const float first = KeyTime(mFirstKey), last = KeyTime(mLastKey);
    // Progress is spread over the key times, which need not be seconds: from 10 to 30, progress
    // 0.25 gives 15.
    const float at = first + (last - first) * std::clamp(Progress(), 0.0f, 1.0f);
    PlaceCursor(at);
    const float t0 = KeyTime(mPrevious), t1 = KeyTime(mNext);
    // The weight of the next key; it is 0 when both keys or their times coincide, which avoids
    // dividing by zero.
    float b = mPrevious != mNext && t1 > t0 ? std::clamp((at - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;
    if (mClip.options & kGSceneClipSnapKeys)
        b = b < 0.5f ? 0.0f : 1.0f;

    cDirectGraphicsVertexBuffer* own = mOwner.GetOwnVertexCopy();
    if (!own)
        return;
    uint8_t* vertices = static_cast<uint8_t*>(own->Lock(0, 0));
    if (!vertices)
        return;
    const cGSceneFileData& data = scene->GetData();
    const uint32_t stride = own->GetStride();
    // The smaller count keeps the loop inside both the buffer and the item's vertex range.
    const uint32_t count = std::min(own->GetCount(), mItem->vertices.Size());
    for (const cChannel& channel : mChannels) {
        // A channel has one range of values for each key, starting at firstKey, and each range is
        // indexed by vertex.
        const cGSceneRange& from = data.keyValues[channel.record->firstKey + mPrevious];
        const cGSceneRange& to = data.keyValues[channel.record->firstKey + mNext];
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
            // Copies just the channel's two or three floats, so the rest of the vertex keeps its
            // contents.
            std::memcpy(vertices + size_t(j) * stride + channel.offset, value, two ? 8 : 12);
        }
    }
    own->Unlock();
}
