#include "tools/cftool/show_scene.h"

#include "game_scene/source/game_scene.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/input/key_codes.h"
#include "tools/cftool/scene_source.h"

namespace cftool {

namespace {

// The topmost drawn object whose collision the mouse ray hits: the render
// list of the last frame, from the last drawn back.
const cSceneObject* ObjectUnderMouse(cGameScene* scene)
{
    const cRenderList& list = scene->GetRenderList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        cSceneObject* object = it->object;
        if (object->GetCollision().HitTest(object->GetTransform().GetLocalMouseRay()))
            return object;
    }
    return nullptr;
}

} // namespace

bool StartShowScene(int width, int height, const std::string& path, const std::string& name, std::string& error)
{
    cDisplayMode design;
    design.width = width;
    design.height = height;
    if (!cDirectGraphics::GetInstance()->Initialize(design, {0, 0, width, height}, 0, 0)) {
        error = "no graphics device";
        return false;
    }
    // The scene orders its objects itself, as the game has it.
    cDirectGraphics::GetInstance()->SetDepthTest(false);
    if (!cWin32Input::GetInstance()->Initialize()) {
        error = "no input";
        return false;
    }
    // The scene after the device, so that its camera fits the window.
    cSceneDescription description;
    if (!LoadSceneDescription(path, name, description, error))
        return false;
    BuildScene(name, description);
    return true;
}

std::string StepShowScene(float seconds)
{
    cWin32Input::GetInstance()->Update(seconds);
    cGameScene* scene = cGameScene::GetInstance();
    scene->DispatchInput();
    scene->Update(seconds);
    const cSceneObject* under = ObjectUnderMouse(scene);
    const std::string name = under ? under->GetName().GetString() : std::string();
    return name.empty() ? std::string("-") : name;
}

void RenderShowScene()
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (!platform::Succeeded(graphics->BeginFrame()))
        return;
    graphics->Clear(0xff202020, false);
    cGameScene::GetInstance()->Render();
    graphics->EndFrame();
}

bool IsShowEscapePressed()
{
    return cWin32Input::GetInstance()->IsKeyPressed(platform::key::kEscape);
}

} // namespace cftool
