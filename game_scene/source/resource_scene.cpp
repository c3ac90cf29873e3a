/*
 * Holds a scene description tree that comes either from packed binary bytes or from an XML
 * element. The presence of an accessor decides how it is treated: with one, the tree can be
 * dropped and read again; without one, the tree in memory is the sole copy, so Unload keeps it and
 * Save writes it out.
 */
#include "game_scene/source/resource_scene.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "game_scene/source/scene_flat_form.h"
#include "resource_man/source/data_accessor.h"

const cNameId& GetResourceSceneTypeKey()
{
    return InternedTypeKey<"resource_scene">();
}

cResourceScene::~cResourceScene() = default;

bool cResourceScene::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return false;
    // Read into a local tree first, so mRoot never holds one that was refused halfway.
    auto root = std::make_unique<cSceneDescription>();
    std::string error;
    if (!ReadSceneBinary(bytes, *root, &error)) {
        CF_LOG_ERROR("Scene %s refused: %s\n", GetName().GetString().c_str(), error.c_str());
        mRoot.reset();
        return false;
    }
    root->source = GetName();
    mRoot = std::move(root);
    return true;
}

void cResourceScene::LoadDescription(const cXmlNode& element)
{
    auto root = std::make_unique<cSceneDescription>();
    // A scene nested too deeply still leaves an empty root here, so GetRoot() is not null in that
    // case.
    ReadSceneDescriptionXml(element, *root, GetName());
    mRoot = std::move(root);
}

bool cResourceScene::Unload()
{
    if (GetAccessor())
        mRoot.reset();
    return true;
}

void cResourceScene::Save(cDataStream& out)
{
    if (GetAccessor()) {
        cResource::Save(out);
        return;
    }
    if (mRoot)
        WriteSceneBinary(out, *mRoot);
}

std::unique_ptr<cResource> CreateResourceScene(cNameId name, std::unique_ptr<cDataAccessor> accessor)
{
    return std::make_unique<cResourceScene>(name, std::move(accessor));
}
