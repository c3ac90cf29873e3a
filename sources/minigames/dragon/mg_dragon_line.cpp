/*
 * Draws one line as a trail of segments behind a moving object and runs small quads along the
 * points it has passed. Restart empties path, trail and quads and plays "way"; while that clip
 * plays, Draw extends the path, and Stream and Pulse carry on after it ends. mFlow[k] describes
 * quad k of the quad render, so the two must grow and be emptied together.
 */
#include "sources/minigames/dragon/mg_dragon_line.h"

#include "basic/source/random.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/line_render.h"
#include "sources/objects/quad_render.h"

#include <cmath>
#include <string>

namespace {

constexpr float kPulseRate = 0.35f;
constexpr float kPulseHeight = 1.5f;

// A part of the kind the line draws with; one of another kind is reported
// like a missing one.
template <class T>
T* FindPart(cSceneObject& minigame, const std::string& name)
{
    cSceneObject* child = FindRequiredChild(minigame, name);
    T* part = dynamic_cast<T*>(child);
    // A null child was already reported by the lookup, so this covers a child that exists but has
    // the wrong type.
    if (child && !part)
        ReportMissingPart("Message", minigame.GetName().GetString() + ": " + name + " cannot draw the line");
    return part;
}

// rand() mod 100 as a fraction, 0 to 0.99.
float RandomPercent()
{
    return float(GameRand() % 100) / 100.0f;
}

cVector3 Lerp(const cVector3& a, const cVector3& b, float f)
{
    return a + (b - a) * f;
}

} // namespace

cMgDragonLine::cMgDragonLine(cSceneObject& minigame, int number, uint32_t ownColor)
    : mColor(ownColor), mOwnColor(ownColor)
{
    const std::string n = std::to_string(number);
    mMover = FindRequiredChild(minigame, "movfx" + n);
    mQuads = FindPart<cQuadRender>(minigame, "qsrc" + n);
    mTrail = FindPart<cLineRender>(minigame, "lines" + n);
    if (mTrail)
        mTrail->SetName("mg_dragon_line");
    if (mMover)
        mStart = mMover->GetTransform().GetWorldMatrix().GetTranslation();
    mHead = mPrevious = mStart;
}

void cMgDragonLine::Restart()
{
    mHead = mPrevious = mStart;
    if (mMover)
        mMover->PlayAnimation(cNameId("way"));
    if (mTrail)
        mTrail->Clear();
    if (mQuads)
        mQuads->Clear();
    mFlow.clear();
    // Draw writes to mPath.back(), so the path needs a point before the first frame. An empty path
    // also tells IsFinished that the line was never started.
    mPath.assign(1, mHead);
    mOpenSegment = nullptr;
    mSegmentTimer.Start(kSegmentMs, false, false);
    mQuadTimer.Start(kQuadMs, false, false);
}

bool cMgDragonLine::IsDrawing() const
{
    return mMover && mMover->GetControllers().IsPlaying(cNameId("way"));
}

bool cMgDragonLine::IsFinished() const
{
    return !(mMover && mMover->GetControllers().IsAnyPlaying()) && !mPath.empty();
}

void cMgDragonLine::StartPulse(size_t quad)
{
    if (quad < mFlow.size())
        mFlow[quad].pulsing = true;
}

void cMgDragonLine::Update(float dt)
{
    Stream(dt);
    if (IsDrawing())
        Draw();
    Pulse(dt);
}

void cMgDragonLine::Stream(float dt)
{
    if (mPath.size() < 2 || !mQuads)
        return;
    const float end = float(mPath.size() - 1);
    for (size_t k = 0; k < mFlow.size(); ++k) {
        cQuadRecord* quad = mQuads->GetQuad(k);
        if (!quad)
            break;
        FlowQuad& r = mFlow[k];
        r.position += r.speed * dt;
        // Wrapping at end keeps i + 1 a valid index. With four points end is 3: position 2.5 lies
        // halfway between points 2 and 3, and 3.0 goes back to 0.
        if (r.position >= end || r.position < 0.0f)
            r.position = 0.0f;
        const size_t i = size_t(r.position);
        const cVector3 at = Lerp(mPath[i], mPath[i + 1], r.position - float(i));
        quad->x = at.x;
        quad->y = at.y;
        quad->z = at.z;
    }
}

void cMgDragonLine::Draw()
{
    mPath.back() = mHead;
    if (mQuadTimer.GetProgress() > 0.999f) {
        // The flow record is added after AddQuad succeeds; a record without its quad would shift
        // the pairing of those that follow.
        if (mQuads && mQuads->AddQuad(mHead.x, mHead.y, mHead.z, mColor, 0.0f, 1.0f)) {
            FlowQuad r;
            r.speed = RandomPercent() * 10.0f + 5.0f;
            r.baseSize = r.size = RandomPercent() * 0.4f + 0.1f;
            mFlow.push_back(r);
        }
        mQuadTimer.Restart(false);
    }
    if (mSegmentTimer.GetProgress() > 0.999f) {
        mPrevious = mHead;
        // The segment opens with no length, and its end b then follows the mover. The path point
        // pushed next is likewise a copy of the head, which the next Draw moves on.
        mOpenSegment = mTrail ? mTrail->AddSegment(mPrevious, mHead, kTrailWidth, mColor) : nullptr;
        mPath.push_back(mHead);
        mSegmentTimer.Restart(false);
    }
    if (mOpenSegment) {
        mHead = mMover->GetTransform().GetWorldMatrix().GetTranslation();
        mOpenSegment->b = mHead;
    } else if (!mTrail) {
        // Without a trail the path still follows the mover.
        mHead = mMover->GetTransform().GetWorldMatrix().GetTranslation();
    }
}

void cMgDragonLine::Pulse(float dt)
{
    if (!mQuads)
        return;
    for (size_t k = 0; k < mFlow.size(); ++k) {
        FlowQuad& r = mFlow[k];
        if (cQuadRecord* quad = mQuads->GetQuad(k))
            quad->scale = r.size;
        if (!r.pulsing)
            continue;
        r.pulseTime += dt * kPulseRate;
        // The even power keeps the bulge from going negative. At pulseTime 0 it is 1, so the size
        // jumps to 1.5 above baseSize; it falls to baseSize near 0.52, where the sine is 0.5. At
        // 0.35 per second a pulse lasts about 2.9 seconds.
        r.size = std::pow(2.0f * std::sin(r.pulseTime) - 1.0f, 10.0f) * kPulseHeight + r.baseSize;
        if (r.pulseTime > 1.0f) {
            r.pulsing = false;
            r.pulseTime = 0.0f;
        }
    }
}
