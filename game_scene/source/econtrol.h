#pragma once

#include "game_scene/source/scene_object.h"

// The interned type key "econtrol".
const cNameId& GetEControlTypeKey();

// A plain object whose subtree neither updates nor draws while the
// low-quality switch is on; it still takes input. Its scene type stays
// "object".
class cEControl : public cSceneObject {
public:
    cEControl(cNameId name, cSceneObject* parent) : cSceneObject(name, parent) {}

    void Collect(cRenderList& list, const cRenderContext** context) override;
    void Update(float dt) override;
    virtual cNameId GetTypeKey() const { return GetEControlTypeKey(); }
};
