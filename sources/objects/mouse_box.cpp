#include "sources/objects/mouse_box.h"

#include "game_scene/source/scene_object.h"
#include "graphics/source/directx/input_device.h"
#include "graphics/source/directx/win32_input.h"

bool IsMouseOverBox(cSceneObject* object)
{
    if (!object)
        return false;
    const cRay ray = object->GetTransform().GetLocalMouseRay();
    return object->GetCollision().GetLocalBox().IntersectsSegment(ray);
}

bool IsPrimaryMousePressed()
{
    return cWin32Input::GetInstance()->IsKeyPressed(kInputMousePrimary);
}

bool IsPrimaryMouseDown()
{
    const cInputState& mouse = cWin32Input::GetInstance()->GetState(InputDeviceOfCode(kInputMousePrimary));
    return mouse.current[InputKeyOfCode(kInputMousePrimary)] != 0;
}
