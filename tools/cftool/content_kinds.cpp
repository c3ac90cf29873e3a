/*
 * Calls into the script, sound, movie, graphics and scene modules one after another so that their
 * resource kinds are registered, and returns nothing to check.
 */
#include "tools/cftool/content_kinds.h"

#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/graphics_kinds.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd_resource.h"
#include "video/source/movie_module.h"

namespace cftool {

void RegisterContentKinds()
{
    cScriptServer::GetInstance();
    RegisterSoundKind();
    InitMovieModule();
    RegisterGraphicsKinds();
    cGameScene::GetInstance(); // scene descriptions
}

} // namespace cftool
