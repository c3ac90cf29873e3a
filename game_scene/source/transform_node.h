#pragma once

#include "basic/source/color.h"
#include "game_scene/source/collision.h"
#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/ray.h"

#include <cstdint>

// Local and world matrix and colour of a scene object, with the dirty bits
// that say what must be recomputed, and its collision volume. World =
// local x parent world; world colour = the component-wise minimum of the
// parent's world colour and the local colour.
class cTransformNode {
public:
    enum DirtyBits : uint32_t {
        kWorldBoxDirty = 0x1,
        kBoxDirty = 0x2,
        kDepthBoxDirty = 0x4,
        kInverseDirty = 0x8,
        kWorldDirty = 0x10,
        kColorDirty = 0x20,
        // What a writer of the local matrix sets.
        kLocalChanged = 0x17,
        kAllDirty = 0x3f,
    };

    cTransformNode();
    virtual ~cTransformNode() = default;
    cTransformNode(const cTransformNode&) = delete;
    cTransformNode& operator=(const cTransformNode&) = delete;

    // w: in, the parent recomputed; out, this node did (children follow).
    void UpdateWorldMatrix(bool& w);
    // c: the same for the colour.
    void UpdateWorldColor(bool& c);
    // Computed when stale. False when the world matrix is singular.
    bool GetInverseWorld(cMatrix* out = nullptr);
    // Sets the world matrix and derives the local one from the parent's
    // inverse world; children follow at their next world update.
    void SetWorldMatrix(const cMatrix& world);

    // The ray in this node's object space; a singular world matrix gives a
    // ray that hits nothing.
    cRay GetLocalRay(const cRay& worldRay);
    // The scene's mouse ray in object space.
    cRay GetLocalMouseRay();

    // Writers of the local values; they set the dirty bits themselves.
    void SetLocalMatrix(const cMatrix& local);
    void SetLocalColor(const cColor& color);
    // Raw access for code that sets the bits on its own.
    cMatrix& LocalMatrix() { return mLocal; }
    cColor& LocalColor() { return mLocalColor; }

    const cMatrix& GetLocalMatrix() const { return mLocal; }
    const cMatrix& GetWorldMatrix() const { return mWorld; }
    const cColor& GetLocalColor() const { return mLocalColor; }
    const cColor& GetWorldColor() const { return mWorldColor; }

    uint32_t GetDirty() const { return mDirty; }
    void MarkDirty(uint32_t bits) { mDirty |= bits; }
    void ClearDirty(uint32_t bits) { mDirty &= ~bits; }

    cTransformNode* GetParentNode() const { return mParent; }
    void SetParentNode(cTransformNode* parent) { mParent = parent; }

    cCollision& GetCollision() { return mCollision; }
    const cCollision& GetCollision() const { return mCollision; }

private:
    cTransformNode* mParent = nullptr;
    cCollision mCollision;
    cMatrix mWorld;
    cMatrix mLocal;
    cMatrix mInverseWorld;
    bool mInverseValid = false;
    uint32_t mDirty = kAllDirty;
    cColor mLocalColor{1.0f, 1.0f, 1.0f, 1.0f};
    cColor mWorldColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// A ray that no box or triangle is hit by.
cRay MakeMissingRay();

// Component-wise minimum: a colour never brightens what it tints.
cColor MinColor(const cColor& a, const cColor& b);
