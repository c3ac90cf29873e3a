#pragma once
// One of the dragon's six flowing lines: an effect (the mover) travels
// along its animated path "way" and leaves a coloured trail of segments;
// small quads stream along the points it passed and now and then pulse.
// Parts the description lacks are reported once and left out.

#include "basic/source/timer.h"
#include "graphics/source/directx/vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cLineRender;
class cQuadRender;
class cSceneObject;
struct cLineSegment;

class cMgDragonLine {
public:
    static constexpr int kSegmentMs = 150;
    static constexpr int kQuadMs = 70;
    static constexpr float kTrailWidth = 4.0f;

    // One per quad of the line's quad render, in quad order.
    struct FlowQuad {
        float position = 0.0f; // along the path, in path points
        float speed = 0.0f;    // path points per second
        float baseSize = 0.0f;
        float size = 0.0f;
        bool pulsing = false;
        float pulseTime = 0.0f;
    };

    // Line number (from 1) of the minigame's "movfx", "qsrc" and "lines"
    // children; both colours start as ownColor.
    cMgDragonLine(cSceneObject& minigame, int number, uint32_t ownColor);

    // Drawing from the start point again, with nothing drawn.
    void Restart();
    void Update(float dt);
    // The mover has stopped and left a path.
    bool IsFinished() const;
    void StartPulse(size_t quad);

    uint32_t GetColor() const { return mColor; }
    void SetColor(uint32_t color) { mColor = color; }
    uint32_t GetOwnColor() const { return mOwnColor; }
    const std::vector<cVector3>& GetPath() const { return mPath; }
    const std::vector<FlowQuad>& GetFlowQuads() const { return mFlow; }
    cQuadRender* GetQuads() const { return mQuads; }
    cLineRender* GetTrail() const { return mTrail; }
    cSceneObject* GetMover() const { return mMover; }

private:
    bool IsDrawing() const;
    void Stream(float dt);
    void Draw();
    void Pulse(float dt);

    cSceneObject* mMover = nullptr; // all three owned by the tree
    cQuadRender* mQuads = nullptr;
    cLineRender* mTrail = nullptr;
    cLineSegment* mOpenSegment = nullptr; // owned by the trail
    std::vector<FlowQuad> mFlow;
    std::vector<cVector3> mPath;
    cTimer mSegmentTimer;
    cTimer mQuadTimer;
    cVector3 mHead;
    cVector3 mPrevious;
    cVector3 mStart;
    uint32_t mColor = 0;
    uint32_t mOwnColor = 0;
};
