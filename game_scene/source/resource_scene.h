#pragma once

#include "game_scene/source/scene_description.h"
#include "resource_man/source/resource_kind.h"

#include <memory>

// The interned type key "resource_scene".
const cNameId& GetResourceSceneTypeKey();

// A scene description as a resource. From a description file its tree is
// read once when the container opens and kept; from a pack it is read from
// the binary form at the first reference and freed at the last. Users take
// a handle and check GetRoot() for null: a pack entry that gave no bytes or
// failed its checks has none.
class cResourceScene final : public cResource {
public:
    using cResource::cResource;
    ~cResourceScene() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cResourceScene>::GetRegistry(); }

    // The binary form from the data accessor; false (and no root) when it
    // gives no bytes or the bytes fail the checks.
    bool Load() override;
    void LoadDescription(const cXmlNode& element) override;
    bool Unload() override;
    // With an accessor its bytes; without one the binary form of the tree.
    void Save(cDataStream& out) override;
    cNameId GetTypeKey() const override { return GetResourceSceneTypeKey(); }

    const cSceneDescription* GetRoot() const { return mRoot.get(); }

private:
    std::unique_ptr<cSceneDescription> mRoot;
    cResourceKind<cResourceScene> mKind{this};
};

std::unique_ptr<cResource> CreateResourceScene(cNameId name, std::unique_ptr<cDataAccessor> accessor);
