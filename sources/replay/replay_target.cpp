#include "sources/replay/replay_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/window.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/matrix.h"
#include "sources/game.h"
#include "sources/location/game_location.h"
#include "sources/minigames/mini_game.h"

namespace {

// The shown windows, locations aside, the one drawn over the others first
// (a later child wins a tie, as it is drawn later).
std::vector<cWindow*> ShownWindows()
{
    std::vector<cWindow*> shown;
    for (cSceneObject* child : cGameScene::GetInstance()->GetCamera()->GetChildList().GetChildren()) {
        auto* window = dynamic_cast<cWindow*>(child);
        if (window && !dynamic_cast<cGameLocation*>(window) && window->IsShown())
            shown.push_back(window);
    }
    std::reverse(shown.begin(), shown.end());
    std::stable_sort(shown.begin(), shown.end(),
                     [](const cWindow* a, const cWindow* b) { return a->GetSort() > b->GetSort(); });
    return shown;
}

cVector3 CentreOf(cSceneObject& object)
{
    cCollision& collision = object.GetCollision();
    collision.UpdateWorldBox();
    const cBoundingBox& box = collision.GetWorldBox();
    if (!box.IsEmpty())
        return box.GetCenter();
    const cMatrix& world = object.GetTransform().GetWorldMatrix();
    return cVector3{world.m[3][0], world.m[3][1], world.m[3][2]};
}

} // namespace

cSceneObject* FindVisibleObject(cSceneObject* root, const std::string& name)
{
    if (!root || !root->IsVisible())
        return nullptr;
    if (root->GetName().GetString() == name)
        return root;
    for (cSceneObject* child : root->GetChildList().GetChildren())
        if (cSceneObject* found = FindVisibleObject(child, name))
            return found;
    return nullptr;
}

bool FindReplayTarget(const std::string& name, int32_t& clientX, int32_t& clientY)
{
    // A minigame covers the interface, whose buttons share its names ("skip").
    cSceneObject* object = FindVisibleObject(cMiniGame::Current, name);
    for (cWindow* window : ShownWindows())
        if (!object)
            object = FindVisibleObject(window, name);
    cGame* game = cGame::GetGame();
    cGameLocation* location = game ? game->GetCurrentLocation() : nullptr;
    if (!object && location)
        object = FindVisibleObject(location->GetInnermostZoom(), name);
    if (!object && location)
        object = FindVisibleObject(location, name);
    if (!object)
        return false;

    const cCamera* camera = cDirectGraphics::GetInstance()->GetCurrentCamera();
    if (!camera)
        camera = &cGameScene::GetInstance()->GetCamera()->GetCamera();
    const cVector3 screen = Vec3Project(CentreOf(*object), cDirectGraphics::Globals().viewport,
                                        camera->GetProjection(), camera->GetView(), cMatrix::Identity());
    clientX = int32_t(std::lround(screen.x));
    clientY = int32_t(std::lround(screen.y));
    return true;
}
