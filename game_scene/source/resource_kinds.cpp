#include "game_scene/source/resource_kinds.h"

#include "game_scene/source/cursor.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/graphics_kinds.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd_resource.h"
#include "video/source/movie_module.h"

void RegisterResourceKinds()
{
    cScriptServer::GetInstance();
    RegisterSoundKind();
    InitMovieModule();
    // The device registers its own kinds, the shader kind among them once
    // shaders are on; registering again would put the placeholders back.
    if (!cDirectGraphics::IsCreated())
        RegisterGraphicsKinds();
    cGameScene::GetInstance(); // scene descriptions
    RegisterCursorKind();
}
