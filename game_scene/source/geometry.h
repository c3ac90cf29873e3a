#pragma once

#include "game_scene/source/scene_object.h"

class cModelComponent;

// The interned type key "geometry".
const cNameId& GetGeometryTypeKey();

// A plain object drawn by a model component.
class cGeometry : public cSceneObject {
public:
    cGeometry(cNameId name, cSceneObject* parent);
    cNameId GetType() const override { return GetGeometryTypeKey(); }
    // Null once game code has replaced the component.
    cModelComponent* GetModelComponent() const;
};
