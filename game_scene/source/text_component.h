#pragma once

#include "basic/source/color.h"
#include "basic/source/name_path.h"
#include "game_scene/source/component.h"
#include "graphics/source/default/text_mesh.h"

#include <cstdint>
#include <string>

// Draws a wide text laid out in the owner's collision box. Properties:
// "text_color", "font_id", "text_id", "text", "alignment", "model" (takes
// the box of a model item), "filter".
class cTextComponent final : public cComponent {
public:
    explicit cTextComponent(cSceneObject* owner);
    ~cTextComponent() override = default;

    void Render() override;

    // Lays the text out at once (an empty text empties the mesh).
    void SetText(const std::u16string& text);
    const std::u16string& GetText() const { return mText; }
    void SetFontId(const int32_t& id);
    void SetTextId(const cTextKey& key);
    // The owner's collision box becomes the item's box; nothing is drawn
    // from the model.
    void SetModel(const cQualifiedName& name);
    // First letter 'a' justified, 'c' centred, 'r' right; second letter
    // 'c' middle, 't' bottom placement.
    void SetAlignment(const std::string& text);
    // "true", "linear" and "anisotropic" filter; anything else draws with
    // point filtering.
    void SetFilter(const std::string& text);

    // Pixels added to the right edge of the laid-out text when it is placed,
    // as if that much more text followed (0: none).
    void SetTrailingSpace(float pixels) { mTrailingSpace = pixels; }
    // The world matrix the mesh draws with under the owner's world matrix.
    cMatrix GetPlacement() const;

    const cTextMesh& GetMesh() const { return mMesh; }
    cTextMesh& GetMesh() { return mMesh; }
    const cColor& GetTextColor() const { return mTextColor; }

private:
    void LayOut();

    cTextMesh mMesh;
    cColor mTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::u16string mText;
    uint32_t mAlignmentBits = 0;
    uint32_t mFilterBits = 0; // 0 or the point-filter bit
    float mTrailingSpace = 0.0f;
};

// The text rectangle of a collision box: (0, 0, width, height), each
// truncated to an integer; an empty box gives an empty rectangle.
platform::Rect BoxTextRect(const cBoundingBox& box, int32_t grow);
