/*
 * Turns a path and a name into a scene description, and a description into live objects. Loading
 * takes one of two ways, chosen by what the path is: a plain file is read whole as one binary
 * description, while anything else that exists is added to the resource manager and searched by
 * name. Building is a separate step, so a caller can load a description without creating objects.
 */
#include "tools/cftool/scene_source.h"

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_flat_form.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "game_scene/source/resource_kinds.h"
#include "tools/cftool/content_path.h"

namespace cftool {

bool LoadSceneDescription(const std::string& path, const std::string& name, cSceneDescription& out, std::string& error)
{
    // The kinds a scene uses are known before anything is opened.
    RegisterResourceKinds();
    const cPathKind kind = ClassifyContentPath(path);
    if (kind == cPathKind::kMissing) {
        error = path + " does not exist";
        return false;
    }
    // The name plays no part here, since such a file holds a single description.
    if (kind == cPathKind::kOtherFile) {
        cMemoryStream bytes;
        if (!ReadFileToStream(path.c_str(), nullptr, bytes)) {
            error = path + " cannot be read";
            return false;
        }
        if (!ReadSceneBinary(bytes, out, &error)) {
            // ReadSceneBinary has put its reason into error, so the path is set before it, not
            // over it.
            error = path + ": " + error;
            return false;
        }
        return true;
    }
    cResourceManager::Acquire()->AddContainer(path);
    cResourceHandle<cResourceScene> scene(name.c_str());
    if (!scene) {
        error = "no scene description " + name + " in " + path;
        if (const std::string leftOut = LeftOutFileOf(path, name); !leftOut.empty())
            error += " (left out " + leftOut + ")";
        return false;
    }
    // The name was found but gave no root, which is a different failure from the missing name
    // above.
    if (!scene->GetRoot()) {
        error = "scene description " + name + " could not be read (see log.txt)";
        return false;
    }
    out = *scene->GetRoot();
    return true;
}

cSceneObject* BuildScene(const std::string& name, const cSceneDescription& description)
{
    cGameScene* scene = cGameScene::GetInstance();
    auto* object = new cSceneObject(cNameId(name), scene->GetCamera());
    object->ApplyDescription(description);
    return object;
}

} // namespace cftool
