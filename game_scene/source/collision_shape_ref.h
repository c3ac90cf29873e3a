#pragma once

#include "basic/source/name_path.h"
#include "game_scene/source/collision.h"
#include "game_scene/source/table_owner.h"

#include <memory>

// A scene object's collision shape: a collision item of a model resource,
// resolved once, with the reference that keeps the resource loaded.
class cCollisionShapeRef {
public:
    cCollisionShapeRef() = default;
    cCollisionShapeRef(const cCollisionShape& shape, std::unique_ptr<cTableOwner> owner)
        : mOwner(std::move(owner)), mShape(shape), mHasShape(true)
    {}
    // Resolves (model resource, collision item); no shape when either is
    // missing.
    explicit cCollisionShapeRef(const cQualifiedName& name);

    const cCollisionShape* GetShape() const { return mHasShape ? &mShape : nullptr; }

private:
    std::unique_ptr<cTableOwner> mOwner;
    cCollisionShape mShape;
    bool mHasShape = false;
};

// Looks a collision item up in a model resource, its ranges clamped to the
// resource's tables; false when the resource, its model or the item is
// missing.
bool ResolveCollisionShape(const cQualifiedName& name, cCollisionShape& shape, std::unique_ptr<cTableOwner>& owner);
