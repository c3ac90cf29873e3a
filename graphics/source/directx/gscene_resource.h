#pragma once
// Model files ("gscene") as resources: the first reference loads the
// model, the last unloads it.

#include <memory>

#include "graphics/source/directx/gscene.h"
#include "resource_man/source/resource_kind.h"

const cNameId& GetGSceneTypeKey();

class cGSceneResource final : public cResource {
public:
    using cResource::cResource;
    ~cGSceneResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cGSceneResource>::GetRegistry(); }

    // Reads the model; without bytes, or with a refused file, nothing is
    // loaded (an error entry says why). True in every case.
    bool Load() override;
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetGSceneTypeKey(); }

    // Null while unloaded or when the file was refused.
    cGScene* GetScene() const { return mScene.get(); }

private:
    std::unique_ptr<cGScene> mScene;
    cResourceKind<cGSceneResource> mKind{this};
};

// The creator under "gscene" and the extension "gscene"; called by the
// graphics device's constructor.
void RegisterGSceneKind();
