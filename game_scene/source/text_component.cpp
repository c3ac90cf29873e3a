/*
 * Keeps a text laid out as a mesh and draws it at the owner's collision box. Changes of text, font
 * or text key all pass through SetText, which lays out at once, while alignment and filter only
 * change the mesh flags. Render catches up when the mesh asks for a new layout, then combines box,
 * mesh bounds and world matrix into the placement.
 */
#include "game_scene/source/text_component.h"

#include "basic/source/number_convert.h"
#include "basic/source/property_registration.h"
#include "basic/source/text_manager.h"
#include "game_scene/source/model_lookup.h"
#include "game_scene/source/scene_graphics.h"
#include "game_scene/source/scene_object.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/default/text_layout.h"

platform::Rect BoxTextRect(const cBoundingBox& box, int32_t grow)
{
    if (box.IsEmpty())
        return platform::Rect{0, 0, grow, grow};
    // Only the size is kept, as the rectangle starts at 0; GetPlacement adds the corner back. A
    // box from 10.5 to 110.25 is 99.75 wide, which gives 99, or 103 with a grow of 4.
    const int32_t width = TruncateToInt32(double(box.max.x) - double(box.min.x));
    const int32_t height = TruncateToInt32(double(box.max.y) - double(box.min.y));
    return platform::Rect{0, 0, width + grow, height + grow};
}

cTextComponent::cTextComponent(cSceneObject* owner) : cComponent(owner)
{
    // The entries go into the owner's table but point into this component, so they must not be
    // used after it is gone.
    cPropertyTable& table = owner->GetProperties();
    RegisterColorProperty(table, "text_color", &mTextColor);
    NoteRegistered("text_color");
    RegisterIntMethodProperty(table, "font_id", this, nullptr, &cTextComponent::SetFontId);
    NoteRegistered("font_id");
    RegisterTextKeyMethodProperty(table, "text_id", this, nullptr, &cTextComponent::SetTextId);
    NoteRegistered("text_id");
    RegisterWideTextMethodProperty(table, "text", this, &cTextComponent::GetText, &cTextComponent::SetText);
    NoteRegistered("text");
    RegisterTextMethodProperty(table, "alignment", this, nullptr, &cTextComponent::SetAlignment);
    NoteRegistered("alignment");
    RegisterNameMethodProperty(table, "model", this, nullptr, &cTextComponent::SetModel);
    NoteRegistered("model");
    RegisterTextMethodProperty(table, "filter", this, nullptr, &cTextComponent::SetFilter);
    NoteRegistered("filter");
}

void cTextComponent::LayOut()
{
    mMesh.Layout(BoxTextRect(mOwner->GetCollision().GetLocalBox(), 0), mText);
}

void cTextComponent::SetText(const std::u16string& text)
{
    mText = text;
    LayOut(); // an empty text leaves no glyph
}

void cTextComponent::SetFontId(const int32_t& id)
{
    // The font is set before the same text is laid out again, so the glyphs are placed with the
    // new font.
    mMesh.SetFont(id);
    SetText(mText);
}

void cTextComponent::SetTextId(const cTextKey& key)
{
    SetText(cTextManager::GetInstance()->GetText(key));
}

void cTextComponent::SetModel(const cQualifiedName& name)
{
    cBoundingBox box;
    // When the item is not found the owner keeps its present box.
    if (FindModelItemBox(name, box))
        mOwner->GetCollision().SetLocalBox(box);
}

void cTextComponent::SetAlignment(const std::string& text)
{
    // The two letters are read independently, and an unknown one adds nothing: "cc" is centred and
    // middle, while "xc" is only middle.
    uint32_t bits = 0;
    if (!text.empty()) {
        switch (text[0]) {
        case 'a': bits = kTextJustify; break;
        case 'c': bits = kTextCentre; break;
        case 'r': bits = kTextRight; break;
        default: break;
        }
    }
    if (text.size() > 1) {
        if (text[1] == 'c')
            bits += kTextBottom | kTextMiddle;
        else if (text[1] == 't')
            bits += kTextBottom;
    }
    mAlignmentBits = bits;
    // The filter bit is merged back in because the flags are set as a whole.
    mMesh.SetFlags(bits | mFilterBits);
}

void cTextComponent::SetFilter(const std::string& text)
{
    const bool filtered = text == "true" || text == "linear" || text == "anisotropic";
    mFilterBits = filtered ? 0 : kTextPointFilter;
    // Replaces just the point-filter bit, so the alignment set earlier survives.
    mMesh.SetFlags((mMesh.GetFlags() & ~kTextPointFilter) | mFilterBits);
}

cMatrix cTextComponent::GetPlacement() const
{
    const cBoundingBox& box = mOwner->GetCollision().GetLocalBox();
    // An empty box has no usable corner, so the text then starts at the owner's origin.
    const cVector3 corner = box.IsEmpty() ? cVector3() : box.min;
    // The corner offset comes first in the product, so the owner's rotation and scale apply to it
    // as well.
    const cMatrix world = MatrixTranslation(corner.x, corner.y, corner.z) * mOwner->GetTransform().GetWorldMatrix();
    const cBoundingBox& bounds = mMesh.GetBounds();
    return TextBlockTransform(mMesh.GetFlags(), BoxTextRect(box, 4), bounds.min.x, bounds.max.x + mTrailingSpace,
                              bounds.min.y, world);
}

void cTextComponent::Render()
{
    if (mMesh.GetVertexCount() == 0)
        return;
    // This must precede GetPlacement, which reads the bounds that a layout produces.
    if (mMesh.NeedsLayout())
        LayOut();
    const cColor color = MinColor(mTextColor, mOwner->GetTransform().GetWorldColor());
    SetGraphicsWorldMatrix(GetPlacement());
    cDirectGraphicsText::GetInstance()->DrawText(mMesh, color);
}
