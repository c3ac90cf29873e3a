#pragma once

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/vector.h"

#include <cstdint>

class cModelComponent;

// The interned type key "slider".
const cNameId& GetSliderTypeKey();

// Maps a drag along one axis to an integer value between "min" and "max"
// and moves its child button along the track. The children are told apart
// by their text property "object": "button" is the knob, "track" (when
// present) gives the track box, else the slider's own box does. The clip
// "roll" follows the value. Properties "min" (0), "max" (100), "cur" (0),
// "vertical"; "on_change" after every SetValue.
class cSlider : public cSceneObject {
public:
    cSlider(cNameId name, cSceneObject* parent);

    // Finds the button and the track and measures the range.
    void OnLoad() override;
    cNameId GetType() const override { return GetSliderTypeKey(); }
    // A press on the slider or its knob starts a drag, which holds the input and sets
    // the value until the release. Always false.
    bool ProcessInput() override;

    // Clamped to [min, max]; nothing without a button.
    void SetValue(const int32_t& value);
    void SetMin(const int32_t& value);
    void SetMax(const int32_t& value);
    int32_t GetMin() const { return mMin; }
    int32_t GetMax() const { return mMax; }
    int32_t GetCur() const { return mCur; }

    cSceneObject* GetButton() const { return mButton; }
    // A press that began on the slider lasts.
    bool IsDragging() const { return mDragging; }
    const cVector3& GetRangeStart() const { return mRangeStart; }
    const cVector3& GetRangeSize() const { return mRangeSize; }

private:
    // (cur - min) / (max - min); 0 when the two bounds meet.
    float Fraction() const;

    cSceneObject* mButton = nullptr;
    cVector3 mRangeStart;
    cVector3 mRangeSize;
    cVector3 mButtonOffset;
    int32_t mMin = 0;
    int32_t mMax = 100;
    int32_t mCur = 0;
    bool mVertical = false;
    bool mDragging = false;
};
