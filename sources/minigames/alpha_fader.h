#pragma once
// Fades one scene object's alpha in or out over a duration; the colour
// keeps the red, green and blue of the object's world colour.

class cSceneObject;

class AlphaFader {
public:
    enum Mode { kIdle = 0, kFadeIn = 1, kFadeOut = 2 };

    // From the start again; a null object fades nothing but still finishes.
    void Start(cSceneObject* object, float duration, Mode mode);
    void Update(float dt);
    // True once after each fade has ended.
    bool TakeFinished();

    Mode GetMode() const { return mMode; }
    float GetProgress() const { return mProgress; }

private:
    cSceneObject* mTarget = nullptr; // owned by the scene tree
    Mode mMode = kIdle;
    float mDuration = 1.0f;
    float mProgress = 0.0f;
    bool mFinished = false;
};
