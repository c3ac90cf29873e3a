#pragma once

#include "game_scene/source/scene_description.h"

#include <string>

class cSceneObject;

namespace cftool {

// The description NAME from PATH: a folder or a pack opened as a resource
// container, or a file holding one description in binary form. False, with
// the reason in `error`, when there is none.
bool LoadSceneDescription(const std::string& path, const std::string& name, cSceneDescription& out, std::string& error);

// An object named NAME under the scene's camera, built from the
// description.
cSceneObject* BuildScene(const std::string& name, const cSceneDescription& description);

} // namespace cftool
