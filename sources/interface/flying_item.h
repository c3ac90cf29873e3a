#pragma once
// A picture that flies on an arc from a point to an inventory slot and stays
// there a moment; an item that counts only when it lands carries its name
// and the count it adds. Records of the interface's flying list, stepped by
// its update and drawn by its render.

#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/vector.h"

#include <cstdint>
#include <memory>
#include <string>

class cFlyingItem {
public:
    // The picture is copied; delay is seconds of pulsing before the flight.
    cFlyingItem(const std::string& item, int32_t payload, const cGSceneItemRef& picture, const cMatrix& start,
                const cMatrix& target, float delay);

    // False once the flight and the hold time are over.
    bool Step(float dt);
    void Draw();

    // The point and scale drawn now (what Draw uses).
    cVector3 GetPoint() const;
    float GetScale() const;

    const std::string& GetItem() const { return mItem; }
    int32_t GetPayload() const { return mPayload; }
    float GetDuration() const { return mDuration; }
    const cMatrix& GetTarget() const { return mTarget; }

private:
    std::string mItem;
    int32_t mPayload = 0;
    // Held through a pointer so the record moves with the list.
    std::unique_ptr<cGSceneItemRef> mPicture;
    cVector3 mStart;
    cMatrix mTarget;
    float mHoldTime = 0.3f;
    float mElapsed = 0.0f;
    float mDuration = 0.0f;
    float mDelayLeft = 0.0f;
    float mDelay = 0.0f;
};
