#pragma once

#include "basic/source/name_path.h"
#include "game_scene/source/render_list.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/camera.h"

// The interned type key "clip_rect".
const cNameId& GetClipRectTypeKey();

// Clips its subtree to its world box: while collecting it hands its
// children a copy of the scene camera whose scissor rectangle is the
// screen rectangle of the box. Objects beside it are not clipped. Property
// "model": the box of a model item becomes its collision box (nothing is
// drawn for it).
class cClipRect : public cSceneObject {
public:
    cClipRect(cNameId name, cSceneObject* parent);
    ~cClipRect() override = default;

    cNameId GetType() const override { return GetClipRectTypeKey(); }
    void Collect(cRenderList& list, const cRenderContext** context) override;

    // An item that does not exist leaves the box as it is.
    void SetModel(const cQualifiedName& name);

    cCamera& GetCamera() { return mCamera; }
    const cRenderContext& GetContext() const { return mContext; }

private:
    cCamera mCamera;
    cRenderContext mContext;
};
