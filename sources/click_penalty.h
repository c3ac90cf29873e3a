#pragma once
// The click penalty's clock: the cursor stays frozen from Start until its
// duration has run out in the frames' time.

class cClickPenalty {
public:
    void Start() { mElapsed = 0.0f; }
    void Update(float dt)
    {
        if (mElapsed < 0.0f)
            return;
        mElapsed += dt;
        if (mElapsed >= mDuration)
            mElapsed = -1.0f;
    }
    // Not on the frame that started it: only once time has passed.
    bool IsFrozen() const { return mElapsed > 0.0f; }
    // -1 when no penalty runs.
    float GetElapsed() const { return mElapsed; }

private:
    float mElapsed = -1.0f;
    float mDuration = 8.0f;
};
