/*
 * Keeps a node's world matrix, world colour and inverse world matrix in step with its local values
 * through the bits in mDirty. The local setters only store and mark; the two update methods
 * recompute from the parent, so a parent has to be updated before its children. The inverse is
 * computed on demand from the world matrix as it stands, and the ray methods use it to bring world
 * rays into object space.
 */
#include "game_scene/source/transform_node.h"

#include "game_scene/source/game_scene.h"

#include <algorithm>
#include <cfloat>

cRay MakeMissingRay()
{
    // Far beyond any box, and of no length.
    return cRay{cVector3(FLT_MAX, FLT_MAX, FLT_MAX), cVector3(0.0f, 0.0f, 0.0f)};
}

cColor MinColor(const cColor& a, const cColor& b)
{
    return {std::min(a.r, b.r), std::min(a.g, b.g), std::min(a.b, b.b), std::min(a.a, b.a)};
}

cTransformNode::cTransformNode() : mCollision(this) {}

void cTransformNode::UpdateWorldMatrix(bool& w)
{
    // A true w forces the work even when this node's own bit is clear, because the parent's matrix
    // has changed.
    if (!(mDirty & kWorldDirty) && !w)
        return;
    mDirty &= ~kWorldDirty;
    w = true;
    mWorld = mParent ? mLocal * mParent->mWorld : mLocal;
    mDirty |= kWorldBoxDirty | kBoxDirty | kDepthBoxDirty | kInverseDirty;
}

void cTransformNode::UpdateWorldColor(bool& c)
{
    if (!(mDirty & kColorDirty) && !c)
        return;
    c = true;
    mDirty &= ~kColorDirty;
    if (!mParent) {
        mWorldColor = mLocalColor;
        return;
    }
    mWorldColor = MinColor(mParent->mWorldColor, mLocalColor);
}

bool cTransformNode::GetInverseWorld(cMatrix* out)
{
    if (mDirty & kInverseDirty) {
        mInverseValid = MatrixInverse(mWorld, &mInverseWorld);
        mDirty &= ~kInverseDirty;
    }
    if (out && mInverseValid)
        *out = mInverseWorld;
    return mInverseValid;
}

void cTransformNode::SetWorldMatrix(const cMatrix& world)
{
    // kWorldDirty is set although mWorld is assigned here: the next UpdateWorldMatrix then runs
    // and passes the change on to the children.
    mDirty |= kWorldBoxDirty | kBoxDirty | kDepthBoxDirty | kInverseDirty | kWorldDirty;
    mWorld = world;
    if (!mParent) {
        mLocal = world;
        return;
    }
    cMatrix parentInverse;
    if (mParent->GetInverseWorld(&parentInverse))
        mLocal = world * parentInverse;
}

cRay cTransformNode::GetLocalRay(const cRay& worldRay)
{
    cMatrix inverse;
    if (!GetInverseWorld(&inverse))
        return MakeMissingRay();
    const cVector3 origin = Vec3TransformCoord(worldRay.origin, inverse);
    // A second point is transformed instead of the direction, so that the translation cancels out
    // in the difference. The scale stays in: under a world scale of 2, a direction of length 1
    // becomes 0.5 long.
    const cVector3 far = Vec3TransformCoord(worldRay.origin + worldRay.direction, inverse);
    return cRay{origin, far - origin};
}

cRay cTransformNode::GetLocalMouseRay()
{
    return GetLocalRay(cGameScene::GetInstance()->GetMouseRay());
}

void cTransformNode::SetLocalMatrix(const cMatrix& local)
{
    mLocal = local;
    // kLocalChanged leaves out kInverseDirty, since the inverse belongs to mWorld, which changes
    // only in UpdateWorldMatrix; that sets the bit.
    mDirty |= kLocalChanged;
}

void cTransformNode::SetLocalColor(const cColor& color)
{
    mLocalColor = color;
    mDirty |= kColorDirty;
}
