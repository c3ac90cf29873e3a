/*
 * Draws a text and a picture at the mouse. The setters look up and lay out the text or take over a
 * model's picture, and Render places the result anew from the current mouse position on each call.
 * The text is laid out at full size for the whole viewport but drawn at half of it. Text and
 * picture are independent, so either, both or neither may be shown.
 */
#include "sources/interface/cursor_label.h"

#include "basic/source/text_manager.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/model_component.h"
#include "game_scene/source/scene_graphics.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/direct_graphics.h"

namespace {

constexpr float kLabelDepth = -1700.0f;

} // namespace

cCursorLabel::cCursorLabel()
{
    mLabel.SetFont(8);
}

void cCursorLabel::SetText(const std::string& chapter, const std::string& section, const std::string& name)
{
    if (name.empty()) {
        mText.clear();
        mLabel.Layout({}, std::u16string());
        return;
    }
    mLabel.SetFont(15);
    const std::u16string& text =
        cTextManager::GetInstance()->GetText(cTextKey(cNameId(chapter), cNameId(section), cNameId(name)));
    const platform::Viewport viewport = cDirectGraphics::GetInstance()->GetViewport();
    const platform::Rect rect{int32_t(viewport.x), int32_t(viewport.y), int32_t(viewport.x + viewport.width),
                              int32_t(viewport.y + viewport.height)};
    mText = text;
    mLabel.Layout(rect, text);
}

void cCursorLabel::SetPictureOf(cSceneObject* object)
{
    // An object without a model component counts like null: the last picture is cleared, so it
    // can't stay on the cursor for the wrong object.
    auto* model = object ? dynamic_cast<cModelComponent*>(object->GetComponent()) : nullptr;
    if (model)
        SetPicture(model->GetPicture());
    else
        ClearPicture();
}

void cCursorLabel::Render(const cColor& pictureColor)
{
    const cVector3 mouse = cGameScene::GetInstance()->GetMouseRay().origin;
    if (HasText()) {
        const platform::Viewport viewport = cDirectGraphics::GetInstance()->GetViewport();
        const cBoundingBox& bounds = mLabel.GetBounds();
        // Halved like the drawing itself; with the full bounds the label would stop too far from
        // the edges.
        const cBoundingBox half(bounds.min * 0.5f, bounds.max * 0.5f);
        // A border of 20 units: at 1024 x 768 the label is held within 20 to 1004 and 20 to 748.
        const cBoundingBox inside({20.0f, 20.0f, 0.0f},
                                  {float(viewport.width) - 20.0f, float(viewport.height) - 20.0f, 0.0f});
        cVector2 at{mouse.x, mouse.y + 20.0f};
        inside.ClampInside(half, at);
        cMatrix world = MatrixScaling(0.5f, 0.5f, 1.0f);
        // A dark outline first (four copies a pixel off): the white letters
        // stay readable over the map's paper and light rooms.
        for (const cVector2 off :
             {cVector2{1.0f, -1.0f}, cVector2{-1.0f, -1.0f}, cVector2{1.0f, 1.0f}, cVector2{-1.0f, 1.0f}}) {
            // Replaces the position and keeps the 0.5 scale, so the offsets themselves are not
            // halved.
            world.SetTranslation({at.x + off.x, at.y + off.y, kLabelDepth});
            SetGraphicsWorldMatrix(world);
            cDirectGraphicsText::GetInstance()->DrawText(mLabel, {0.15f, 0.09f, 0.04f, 1.0f});
        }
        world.SetTranslation({at.x, at.y, kLabelDepth});
        SetGraphicsWorldMatrix(world);
        cDirectGraphicsText::GetInstance()->DrawText(mLabel, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    // Drawn after the text and not held inside the viewport; its depth comes from the offset's z.
    if (HasPicture()) {
        SetGraphicsWorldMatrix(
            MatrixTranslation(mouse.x + mPictureOffset.x, mouse.y + mPictureOffset.y, mPictureOffset.z));
        mPicture.Draw(pictureColor);
    }
}
