#pragma once
// Bone animation: a bone hierarchy driven by blended clip tracks on layers,
// feeding skin matrices to the effect parameter "g_Bones" or to the
// device's indexed vertex blending.

#include <cstdint>
#include <map>
#include <vector>

#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/matrix.h"

// How a track starts: the weight it fades to and the fade times.
struct cTrackParameters {
    float targetWeight = 1.0f;
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    float duration = 1.0f;
};

// The layers of a bone player, as the scene side drives them.
class cGSceneLayerMixer {
public:
    virtual ~cGSceneLayerMixer() = default;
    // Whether the first active track of the layer is not stopped.
    virtual bool IsLayerPlaying(uint32_t layer) const = 0;
    // The largest play duration among the layer's active tracks.
    virtual float GetLayerDuration(uint32_t layer) const = 0;
    // The skin matrix of the skin bone of that name, or the identity.
    virtual const cMatrix& GetBoneMatrix(cNameId name) const = 0;
    // Starts the clip's track on the layer (fading the layer's track out);
    // nothing when the item has no such clip or its track is already active.
    virtual void PlayTrack(uint32_t layer, cNameId clip, const cTrackParameters& parameters) = 0;
    // The layer's first active track starts fading out.
    virtual void StopLayer(uint32_t layer) = 0;
};

class cGSceneBoneAnimation final : public cGSceneAnimation, public cGSceneLayerMixer {
public:
    enum TrackState : uint32_t { kFadingIn = 0, kTrackPlaying = 1, kFadingOut = 2, kStopped = 3 };

    cGSceneBoneAnimation(cGSceneItemRef& owner, const cGSceneItemRecord& item);

    void Update(float dt) override;
    // PlayTrack on layer 0, full weight, no fades.
    void Play(cNameId clip) override;
    void Stop() override {}
    void Resume() override {}
    void Pause() override { StopLayer(0); }
    void SetTime(float) override {}
    void BeforeDraw(cGEffect* effect) override;
    void AfterDraw() override;
    cGSceneLayerMixer* GetLayerMixer() override { return this; }

    bool IsLayerPlaying(uint32_t layer) const override;
    float GetLayerDuration(uint32_t layer) const override;
    const cMatrix& GetBoneMatrix(cNameId name) const override;
    void PlayTrack(uint32_t layer, cNameId clip, const cTrackParameters& parameters) override;
    void StopLayer(uint32_t layer) override;

    const std::vector<cMatrix>& GetSkinMatrices() const { return mSkinMatrices; }
    size_t GetActiveTrackCount() const { return mActive.size(); }
    // The state and weight of a clip's track; kStopped and 0 when none.
    TrackState GetTrackState(cNameId clip) const;
    float GetTrackWeight(cNameId clip) const;

private:
    struct cNode {
        const cGSceneBoneRecord* record = nullptr;
        std::vector<uint32_t> children;
        cMatrix world;
        cVector3 scaleSum, translationSum;
        cVector4 rotationSum;
        float scaleWeight = 0, translationWeight = 0, rotationWeight = 0;
        bool touched = false;
    };
    struct cChannel {
        uint32_t node;
        const cGSceneBoneTrackRecord* keys;
    };
    struct cTrack {
        cNameId clip;
        std::vector<cChannel> channels;
        TrackState state = kStopped;
        uint32_t layer = 0;
        uint32_t firstKey = 0;
        uint32_t endKey = 0;
        uint32_t previous = 0;
        uint32_t next = 0;
        cTrackParameters parameters;
        float share = 0;
        float weight = 0;
        float time = 0;
        float elapsed = 0;
    };

    float KeyTime(uint32_t key) const;
    void UpdateTrack(cTrack& track, float dt) const;
    void EvaluateTrack(cTrack& track);
    void BuildMatrices();
    // The index in mTracks of the layer's first active track; -1 when none.
    int FirstActive(uint32_t layer) const;

    const cGSceneSkinRecord* mSkin = nullptr;
    std::vector<cNode> mNodes;
    std::vector<uint32_t> mRoots;
    std::vector<int32_t> mSkinNodes; // node of each skin bone, -1 when none
    std::vector<cMatrix> mSkinMatrices;
    std::vector<cTrack> mTracks;
    std::map<cNameId, uint32_t> mTrackByClip;
    std::vector<uint32_t> mActive; // indices into mTracks
    uint32_t mKeyCount = 0;
    // Compared only: the parameter handles are fetched at every draw.
    const cGEffect* mCachedEffect = nullptr;
};
