#include "game_scene/source/collision_shape_ref.h"
#include "game_scene/source/model_lookup.h"
#include "game_scene/source/motion_controller.h"

cCollisionShapeRef::cCollisionShapeRef(const cQualifiedName& name)
{
    mHasShape = ResolveCollisionShape(name, mShape, mOwner);
}

// Placeholders until the model resource exists.
bool ResolveCollisionShape(const cQualifiedName&, cCollisionShape&, std::unique_ptr<cTableOwner>&)
{
    return false;
}

bool ResolveMotion(const cQualifiedName&, cMotionData&, std::unique_ptr<cTableOwner>&)
{
    return false;
}

bool FindModelItemBox(const cQualifiedName&, cBoundingBox&)
{
    return false;
}
