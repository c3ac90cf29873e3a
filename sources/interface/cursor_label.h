#pragma once
// What follows the mouse over the in-game interface: a label (a map icon's
// or an inventory item's name, drawn over a dark outline) and a picture (the
// held item). Main thread only.

#include "basic/source/color.h"
#include "graphics/source/default/text_mesh.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "graphics/source/directx/vector.h"

#include <string>

class cSceneObject;

class cCursorLabel {
public:
    cCursorLabel();

    // The text ("chapter", "section", "name") of the text table; an empty
    // name clears the label.
    void SetText(const std::string& chapter, const std::string& section, const std::string& name);
    bool HasText() const { return mLabel.GetVertexCount() > 0; }
    // The label's text, also where no font draws it.
    const std::u16string& GetText() const { return mText; }

    void SetPicture(const cGSceneItemRef& picture) { mPicture.Assign(picture); }
    void ClearPicture() { mPicture.Reset(); }
    bool HasPicture() const { return mPicture.GetItem() != nullptr; }
    const cGSceneItemRef& GetPicture() const { return mPicture; }
    // The picture of the object's model; null, or an object without a
    // model, clears it.
    void SetPictureOf(cSceneObject* object);
    void SetPictureOffset(const cVector3& offset) { mPictureOffset = offset; }
    const cVector3& GetPictureOffset() const { return mPictureOffset; }

    // Draws the label under the mouse, kept inside the screen, then the
    // picture in the colour given.
    void Render(const cColor& pictureColor);

private:
    cTextMesh mLabel;
    std::u16string mText;
    cGSceneItemRef mPicture;
    cVector3 mPictureOffset{50.0f, -50.0f, 0.0f};
};
