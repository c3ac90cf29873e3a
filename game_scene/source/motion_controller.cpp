/*
 * Turns a time in seconds into a key time, finds the two keys around it and writes the blended
 * pose to the node. Play copies the clip into mRecord, sets the state bits and calls SetTime,
 * which narrows the keys to the clip's span and runs Update with a zero step. Later Update calls
 * move the time and walk the key pair on from where it stood, so the pair must be reset whenever
 * the time jumps.
 */
#include "game_scene/source/motion_controller.h"

#include "game_scene/source/transform_node.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kShortestQuaternion = 0.0001f;

float Lerp(float a, float b, float s)
{
    return a + (b - a) * s;
}

cQuaternion ToQuaternion(const cVector4& v)
{
    return {v.x, v.y, v.z, v.w};
}

cVector3 Lerp3(const cVector3& a, const cVector3& b, float s)
{
    return a + (b - a) * s;
}

} // namespace

cMotionController::cMotionController(cTransformNode* node, const cQualifiedName& name) : mNode(node)
{
    mHasMotion = ResolveMotion(name, mMotion, mTables);
    SetBase(node->GetLocalMatrix());
}

cMotionController::cMotionController(cTransformNode* node, const cMotionData& motion,
                                     std::unique_ptr<cTableOwner> owner)
    : mTables(std::move(owner)), mMotion(motion), mHasMotion(true), mNode(node)
{
    SetBase(node->GetLocalMatrix());
}

void cMotionController::SetBase(const cMatrix& m)
{
    cVector3 rows[3] = {m.GetRow3(0), m.GetRow3(1), m.GetRow3(2)};
    mBaseScale = {Vec3Length(rows[0]), Vec3Length(rows[1]), Vec3Length(rows[2])};
    // An axis of zero length has no direction to normalise, so all three fall back to the unit
    // axes; mBaseScale keeps the measured lengths, zero included.
    if (Vec3Length(rows[2]) == 0.0f || Vec3Length(rows[1]) == 0.0f || Vec3Length(rows[0]) == 0.0f) {
        rows[0] = {1, 0, 0};
        rows[1] = {0, 1, 0};
        rows[2] = {0, 0, 1};
    } else {
        for (cVector3& row : rows)
            Vec3Normalize(row);
    }
    cMatrix axes;
    axes.FromAxes(rows[0], rows[1], rows[2], cVector3());
    cQuaternion q = QuaternionRotationMatrix(axes);
    const float length = std::sqrt(QuaternionDot(q, q));
    if (length >= kShortestQuaternion)
        q = {q.x / length, q.y / length, q.z / length, q.w / length};
    mBaseRotation = MatrixRotationQuaternion(q);
}

bool cMotionController::SelectClip(cNameId clip)
{
    if (clip == kNameDefault || clip == cNameId())
        return false;
    for (const cMotionClip& record : mMotion.clips) {
        if (record.name == clip) {
            // mRecord is a copy, so a changed duration or swapped ends do not alter the motion's
            // own clip list.
            mClip = clip;
            mRecord = record;
            return true;
        }
    }
    return false;
}

float cMotionController::GetClipElapsed(cNameId clip) const
{
    if (clip != mClip)
        return 0.0f;
    // In reverse mTime runs from the duration down to 0, so at mTime 0.5 of a 2 second clip 1.5
    // seconds have been played.
    return (mState & kReverse) ? mRecord.duration - mTime : mTime;
}

float cMotionController::GetClipDuration(cNameId clip) const
{
    // Knows only durations given through SetDuration; a clip still on its own duration gives 0.
    auto found = mDurations.find(clip);
    return found != mDurations.end() ? found->second : 0.0f;
}

void cMotionController::SetDuration(cNameId clip, float seconds)
{
    mDurations[clip] = seconds;
    if (clip == mClip)
        mRecord.duration = seconds;
}

void cMotionController::SetLoop(cNameId clip, bool loop)
{
    mLoops[clip] = loop;
    if (clip == mClip)
        mState = loop ? (mState | kLoop) : (mState & ~kLoop);
}

void cMotionController::SetPosition(float fraction)
{
    SetTime(fraction * mRecord.duration);
}

void cMotionController::SetReverse(bool reverse)
{
    mState = reverse ? (mState | kReverse) : (mState & ~kReverse);
}

void cMotionController::Resume()
{
    if (mClip != cNameId())
        mState |= kPlaying;
}

void cMotionController::Play(cNameId clip)
{
    // Asking again for a clip that is already looping does not restart it; a clip that does not
    // loop starts over.
    if (clip == mClip && (mState & (kLoop | kPlaying)) == (kLoop | kPlaying))
        return;
    if (!mHasMotion || !SelectClip(clip))
        return;
    auto loop = mLoops.find(clip);
    const bool looping = loop != mLoops.end() && loop->second;
    mState = looping ? (kLoop | kPlaying) : kPlaying;
    auto duration = mDurations.find(clip);
    if (duration != mDurations.end())
        mRecord.duration = duration->second;
    // A clip from 10 to 4 becomes 4 to 10, played in reverse from its full duration. The duration
    // override has to come first, since the start time is taken from it.
    if (mRecord.end < mRecord.start) {
        std::swap(mRecord.start, mRecord.end);
        mState |= kReverse;
        SetTime(mRecord.duration);
    } else {
        SetTime(0.0f);
    }
}

void cMotionController::SetTime(float t)
{
    const float duration = mRecord.duration;
    mTime = t;
    if (!mHasMotion || mMotion.keyCount == 0)
        return;
    if (duration <= 0.0f)
        mTime = 0.0f; // a clip of no length sits at its end, looping or not
    else if (t > duration)
        mTime = (mState & kLoop) ? std::fmod(t, duration) : duration;

    const float lo = std::fmin(mRecord.start, mRecord.end);
    const float hi = std::fmax(mRecord.start, mRecord.end);
    // Narrows the keys to those inside the clip: with keys at 0, 1, 2 and 3 and a clip from 0.5 to
    // 2.5, the first is key 1 and the last key 2. At least one key is left, even when none lies in
    // the span.
    mFirstKey = 0;
    mLastKey = mMotion.keyCount - 1;
    while (mFirstKey != mLastKey && lo > KeyTime(mFirstKey))
        ++mFirstKey;
    while (mFirstKey != mLastKey && hi < KeyTime(mLastKey))
        --mLastKey;
    const float k = ClipKeyTime(duration > 0.0f ? mTime / duration : 1.0f);
    // The search starts at the first key because the jump may go backwards.
    mPreviousKey = mNextKey = mFirstKey;
    while (mNextKey != mLastKey && k > KeyTime(mNextKey)) {
        mPreviousKey = mNextKey;
        ++mNextKey;
    }

    // Update returns at once unless playing and may clear kPlaying at the clip's end, so the bit
    // is set for this one call and the state put back: setting the time neither starts nor stops
    // the clip.
    const uint32_t state = mState;
    mState |= kPlaying;
    Update(0.0f);
    mState = state;
}

void cMotionController::Update(float dt)
{
    if (!(mState & kPlaying) || !mHasMotion || mMotion.keyCount == 0)
        return;
    const float duration = mRecord.duration;
    const bool looping = (mState & kLoop) != 0;
    if (!(mState & kReverse)) {
        mTime += dt;
        if (duration <= 0.0f) {
            mTime = 0.0f;
            if (!looping)
                mState &= ~kPlaying;
        } else if (mTime >= duration) {
            if (looping) {
                // Time past the end carries over, 2.5 of 2 seconds becoming 0.5; the pair returns
                // to the first key because the forward search below cannot go back.
                mTime = std::fmod(mTime, duration);
                mPreviousKey = mNextKey = mFirstKey;
            } else {
                mTime = duration;
                mState &= ~kPlaying;
            }
        }
    } else {
        mTime -= dt;
        if (duration <= 0.0f) {
            mTime = 0.0f;
            mState &= ~kPlaying;
        } else if (mTime <= 0.0f) {
            if (looping) {
                // A time of -0.5 in a 2 second clip becomes 1.5, and the pair moves to the last
                // key for the downward search.
                mTime = duration - std::fmod(-mTime, duration);
                mPreviousKey = mNextKey = mLastKey;
            } else {
                mTime = 0.0f;
                mState &= ~kPlaying;
            }
        }
    }
    const float k = ClipKeyTime(duration > 0.0f ? mTime / duration : 1.0f);
    if (!(mState & kReverse)) {
        while (mNextKey != mLastKey && k > KeyTime(mNextKey)) {
            mPreviousKey = mNextKey;
            ++mNextKey;
        }
    } else {
        while (mPreviousKey != mFirstKey && k < KeyTime(mPreviousKey)) {
            mNextKey = mPreviousKey;
            --mPreviousKey;
        }
        if (mPreviousKey < mFirstKey)
            mPreviousKey = mFirstKey;
    }
    ApplyPose(k);
}

float cMotionController::ClipKeyTime(float f) const
{
    // The clip's own span, start to end, whatever keys lie inside it: a
    // jump (SetTime) and playing there show the same pose. Past the last
    // key inside the clip the pose holds.
    const float lo = std::fmin(mRecord.start, mRecord.end);
    const float hi = std::fmax(mRecord.start, mRecord.end);
    return std::min(std::max(lo + (hi - lo) * f, KeyTime(mFirstKey)), KeyTime(mLastKey));
}

void cMotionController::ApplyPose(float k)
{
    const uint32_t p = mPreviousKey, n = mNextKey;
    float s = 0.0f;
    if (p != n) {
        const float span = KeyTime(n) - KeyTime(p);
        s = span != 0.0f ? (k - KeyTime(p)) / span : 0.0f;
    }
    const cMotionData& m = mMotion;
    // Testing the next key is enough, as the previous one is never above it. A track without a
    // value for it is left out of the pose.
    const bool rotation = n < m.rotationCount;
    const bool scale = n < m.scaleCount;
    const bool translation = n < m.translationCount;

    cMatrix pose;
    if (rotation)
        pose = MatrixRotationQuaternion(QuaternionSlerp(ToQuaternion(m.rotations[p]), ToQuaternion(m.rotations[n]), s));
    const cVector3 scaling = scale ? mBaseScale + Lerp3(m.scales[p], m.scales[n], s) : mBaseScale;
    MatrixScaleRows(pose, scaling);
    // Set after the rows are scaled, so the scaling does not reach it; the base rotation
    // multiplied in below still turns it.
    if (translation)
        pose.SetTranslation(Lerp3(m.translations[p], m.translations[n], s));
    if (rotation || scale || translation)
        mNode->SetLocalMatrix(pose * mBaseRotation);

    if (n < m.colorCount) {
        const cVector4& a = m.colors[p];
        const cVector4& b = m.colors[n];
        mNode->SetLocalColor({Lerp(a.x, b.x, s), Lerp(a.y, b.y, s), Lerp(a.z, b.z, s), Lerp(a.w, b.w, s)});
    }
}
