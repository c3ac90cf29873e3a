#pragma once
// One figure of the constellations minigame: stars under a centre object,
// joined by the segments of a line render. The figure turns in space by
// how far the cursor is from a hidden target point and lines up when the
// cursor comes within kLineUpDistance of it. A centre or line render the
// description lacks is reported once; the figure then runs its states
// without the missing part.

#include "basic/source/timer.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/vector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cLineRender;
class cSceneObject;
struct cLineSegment;

class cMgConstellation {
public:
    enum State { kIdle = 0, kAppearing = 1, kActive = 2, kFinishing = 3 };

    static constexpr float kLineUpDistance = 10.0f;
    // The target is never drawn nearer than this to the cursor.
    static constexpr float kTargetMargin = 100.0f;
    static constexpr int kAppearMs = 1000;
    static constexpr int kFinishMs = 3000;
    static constexpr int kMaxLinksPerStar = 31;

    struct Star {
        cSceneObject* object; // owned by the tree
        cVector3 home;
    };
    struct Link {
        size_t first;
        size_t second;
        cLineSegment* segment; // owned by the line render; null once cleared
    };

    // Finds "<prefix>_center" and "<prefix>_lines" among the minigame's
    // children and the numbered stars under the centre; lineUpEffect plays
    // "start" when the figure lines up.
    cMgConstellation(cSceneObject& minigame, const std::string& prefix, cSceneObject* lineUpEffect);

    // Appearing over kAppearMs, every star shown.
    void Start();
    void TrackMouse();
    void Update();
    // Idle again: the stars hidden, the lines gone.
    void Stop();

    // The alpha of a link of the figure's alpha, packed as ARGB.
    static uint32_t LinkColor(float alpha);

    int GetState() const { return mState; }
    const cTimer& GetTimer() const { return mTimer; }
    float GetAlpha() const { return mAlpha; }
    float GetScale() const { return mScale; }
    const cVector3& GetTarget() const { return mTarget; }
    const std::vector<Star>& GetStars() const { return mStars; }
    const std::vector<Link>& GetLinks() const { return mLinks; }
    cLineRender* GetLines() const { return mLines; }

private:
    void ReadLinks();
    cVector3 CentrePosition() const;

    cSceneObject* mCentre = nullptr; // both owned by the tree
    cLineRender* mLines = nullptr;
    cSceneObject* mLineUpEffect = nullptr;
    std::vector<Star> mStars;
    std::vector<Link> mLinks;
    cVector3 mTarget;
    cMatrix mTurn;
    cVector3 mMouse;
    float mAlpha = 0.0f;
    float mScale = 0.0f;
    cTimer mTimer;
    int mState = kIdle;
};
