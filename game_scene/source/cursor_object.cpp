/*
 * Places the cursor root at the mouse ray's origin and reports its destruction to the cursor
 * service.
 */
#include "game_scene/source/cursor_object.h"

#include "game_scene/source/cursor.h"
#include "game_scene/source/game_scene.h"

cCursorObject::cCursorObject(cNameId name, cSceneObject* parent) : cSceneObject(name, parent) {}

cCursorObject::~cCursorObject()
{
    // Skipped when no cursor service exists, since nothing then points here.
    if (cCursor::IsCreated())
        cCursor::GetInstance()->OnRootDeleted(this);
}

void cCursorObject::BeforeInput()
{
    if (!IsEnabled())
        return;
    const cVector3& mouse = cGameScene::GetInstance()->GetMouseRay().origin;
    GetTransform().SetWorldMatrix(MatrixTranslation(mouse.x, mouse.y, kCursorDepth));
}
