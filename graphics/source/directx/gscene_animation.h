#pragma once
// The animation player of a model item: plays the item's named clips with
// loop and reverse flags. One kind per item: vertex keys, frame sheet or
// bones. Durations and loop flags given from outside (scene descriptions)
// are kept per clip and consulted when a clip starts.

#include <cstdint>
#include <map>
#include <memory>

#include "basic/source/name_table.h"
#include "graphics/source/directx/gscene_file.h"

class cGEffect;
class cGSceneItemRef;
class cGSceneLayerMixer;

class cGSceneAnimation {
public:
    enum Flags : uint32_t {
        kLoop = 1,
        kPlaying = 4,
        kReverse = 8,
    };

    // The player of the item's kind; null for an item without animation.
    static std::unique_ptr<cGSceneAnimation> Create(cGSceneItemRef& owner, const cGSceneItemRecord& item);

    explicit cGSceneAnimation(cGSceneItemRef& owner);
    virtual ~cGSceneAnimation();
    cGSceneAnimation(const cGSceneAnimation&) = delete;
    cGSceneAnimation& operator=(const cGSceneAnimation&) = delete;

    // Whether the player writes vertices into a copy of its own.
    virtual bool NeedsOwnVertices() const { return false; }
    // Whether the item is drawn at all.
    virtual bool IsVisible() const { return true; }
    virtual void Update(float dt) = 0;
    // A clip name the item lacks leaves the player as it was.
    virtual void Play(cNameId clip) = 0;
    virtual void Stop() { mFlags &= ~kPlaying; }
    // Plays on when a clip is set.
    virtual void Resume();
    virtual void Pause() { mFlags &= ~kPlaying; }
    virtual void SetTime(float seconds) = 0;
    virtual void BeforeDraw(cGEffect*) {}
    virtual void AfterDraw() {}
    // The bone player's layers; null for the other kinds.
    virtual cGSceneLayerMixer* GetLayerMixer() { return nullptr; }

    // Makes the item's clip of that name current; false, changing nothing,
    // when the item has none.
    bool SetClip(cNameId clip);
    // Seconds a clip plays; also the current play duration when it is the
    // current clip.
    void SetDuration(cNameId clip, float seconds);
    void SetLoop(cNameId clip, bool loop);
    // The duration set for the clip; 0 when none was.
    float GetClipDuration(cNameId clip) const;

    cNameId GetClip() const { return mClipName; }
    const cGSceneClipRecord& GetClipRecord() const { return mClip; }
    uint32_t GetFlags() const { return mFlags; }
    bool TestFlags(uint32_t mask) const { return (mFlags & mask) != 0; }
    void SetFlags(uint32_t mask, bool on) { mFlags = on ? (mFlags | mask) : (mFlags & ~mask); }
    float GetTime() const { return mTime; }
    float GetDuration() const { return mClip.duration; }

protected:
    // The flags a starting clip plays with: the current ones, the loop bit
    // from the clip's override when there is one, and playing.
    uint32_t StartFlags(cNameId clip) const;
    // The clip's duration override, else its own play duration.
    float StartDuration(cNameId clip) const;
    // Moves the time by dt in the flags' direction; at either end a looping
    // clip wraps and any other stops. True when it wrapped or ended.
    bool AdvanceTime(float dt);
    // Time over duration; 0 for a duration of 0.
    float Progress() const;

    cGSceneItemRef& mOwner;
    const cGSceneItemRecord* mItem = nullptr;
    std::map<cNameId, float> mDurations;
    std::map<cNameId, uint32_t> mFlagOverrides;
    cGSceneClipRecord mClip;
    cNameId mClipName;
    uint32_t mFlags = 0;
    float mTime = 0.0f;
};

// Frame sheets: a texture offset stepping through the cells of a sheet.
class cGSceneFrameAnimation final : public cGSceneAnimation {
public:
    cGSceneFrameAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item);

    // A layout of no frames shows nothing.
    bool IsVisible() const override;
    void Update(float dt) override;
    void Play(cNameId clip) override;
    void SetTime(float seconds) override;

    uint32_t GetFrame() const { return mFrame; }

private:
    void ApplyFrame(float progress);

    cGSceneFrameLayout mLayout;
    uint32_t mFrame = 0;
};

// Vertex keys: texture coordinates or positions blended between keys and
// written into the reference's own copy of the vertices.
class cGSceneVertexKeyAnimation final : public cGSceneAnimation {
public:
    cGSceneVertexKeyAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item);

    bool NeedsOwnVertices() const override { return true; }
    // Also runs while paused when the own copy lost its contents in a
    // device reset, so the pose comes back.
    void Update(float dt) override;
    void Play(cNameId clip) override;
    void SetTime(float seconds) override;

    uint32_t GetPreviousKey() const { return mPrevious; }
    uint32_t GetNextKey() const { return mNext; }

private:
    float KeyTime(uint32_t key) const;
    void PlaceCursor(float keyTime);
    void WritePose();

    struct cChannel {
        const cGSceneChannelRecord* record;
        uint32_t offset; // of its element in a vertex
    };
    std::vector<cChannel> mChannels;
    uint32_t mKeyCount = 0;
    uint32_t mFirstKey = 0;
    uint32_t mLastKey = 0;
    uint32_t mPrevious = 0;
    uint32_t mNext = 0;
};
