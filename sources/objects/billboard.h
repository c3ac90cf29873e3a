#pragma once

#include "game_scene/source/scene_object.h"

class cModelComponent;

// A model drawn upright at its object's world position, whatever the
// rotation and scale above it. Drawn on its own: its children are never
// collected.
class cBillboard : public cSceneObject {
public:
    cBillboard(cNameId name, cSceneObject* parent);

    cNameId GetType() const override;
    void Collect(cRenderList& list, const cRenderContext** context) override;
    void Render() override;
    virtual const char* GetTypeName() const { return "billboard"; }

    cModelComponent* GetModelComponent() const;
};

const cNameId& GetBillboardTypeKey();
