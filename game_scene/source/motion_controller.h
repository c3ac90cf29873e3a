#pragma once

#include "basic/source/color.h"
#include "basic/source/name_path.h"
#include "basic/source/name_table.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/table_owner.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/quaternion.h"
#include "graphics/source/directx/vector.h"

#include <map>
#include <memory>
#include <vector>

class cTransformNode;

// One clip of a motion: a span of key times played over a duration.
struct cMotionClip {
    cNameId name;
    float start = 0.0f; // key time
    float end = 0.0f;   // key time; below start, the clip plays backwards
    float duration = 0.0f;
    uint32_t options = 0;
};

// A motion as its controller reads it: key times and, for the same keys, up
// to four value tracks. A track has a value for key i when i is below its
// count. The pointers borrow tables whose counts are already clamped.
struct cMotionData {
    const float* keyTimes = nullptr;
    uint32_t keyCount = 0;
    const cVector3* scales = nullptr; // offsets to the base scale
    uint32_t scaleCount = 0;
    const cVector4* rotations = nullptr; // quaternions x, y, z, w
    uint32_t rotationCount = 0;
    const cVector3* translations = nullptr;
    uint32_t translationCount = 0;
    const cVector4* colors = nullptr; // r, g, b, a
    uint32_t colorCount = 0;
    std::vector<cMotionClip> clips;
};

// Plays the clips of a motion on a transform node: rotation, scale and
// translation into the local matrix (on top of the base rotation and
// scale), colour into the local colour. Main thread only.
class cMotionController final : public cController {
public:
    // Resolves the motion by (model resource, motion name); without one the
    // controller plays nothing.
    cMotionController(cTransformNode* node, const cQualifiedName& name);
    // A motion given directly; owner keeps its tables alive (may be null).
    cMotionController(cTransformNode* node, const cMotionData& motion, std::unique_ptr<cTableOwner> owner);
    ~cMotionController() override = default;

    bool HasMotion() const { return mHasMotion; }
    // Base scale = the lengths of rows 0-2, base rotation = their pure
    // rotation; the translation is not kept.
    void SetBase(const cMatrix& m);
    bool SelectClip(cNameId clip);
    // The time played of the selected clip (counting down when reversed).
    float GetClipElapsed(cNameId clip) const;

    cNameId GetClip() const override { return mClip; }
    bool TestFlags(uint32_t mask) const override { return (mState & mask) == mask; }
    float GetTime() const override { return mTime; }
    float GetClipDuration(cNameId clip) const override;
    float GetDuration() const override { return mRecord.duration; }
    void SetDuration(cNameId clip, float seconds) override;
    void SetLoop(cNameId clip, bool loop) override;
    void SetTime(float seconds) override;
    void SetPosition(float fraction) override;
    void SetReverse(bool reverse) override;
    void Play(cNameId clip) override;
    void Resume() override;
    void Stop() override { mState &= ~kPlaying; }
    void Update(float dt) override;

private:
    // The key time at the fraction f of the selected clip.
    float ClipKeyTime(float f) const;
    void ApplyPose(float k);
    float KeyTime(uint32_t index) const { return mMotion.keyTimes[index]; }

    std::map<cNameId, float> mDurations;
    std::map<cNameId, bool> mLoops;
    std::unique_ptr<cTableOwner> mTables;
    cMotionData mMotion;
    bool mHasMotion = false;
    cTransformNode* mNode;
    cMatrix mBaseRotation;
    cVector3 mBaseScale{1.0f, 1.0f, 1.0f};
    cMotionClip mRecord;
    cNameId mClip;
    uint32_t mFirstKey = 0, mNextKey = 0, mPreviousKey = 0, mLastKey = 0;
    uint32_t mState = 0;
    float mTime = 0.0f;
};

// Looks a motion up in a model resource; false when the resource, its
// loaded model or the motion is missing.
bool ResolveMotion(const cQualifiedName& name, cMotionData& motion, std::unique_ptr<cTableOwner>& owner);
