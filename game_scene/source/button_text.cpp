/*
 * Shows a state through the object's local colour and the text component's font id. When the base
 * class applies a state, ApplyState asks GetStateColor and GetStateFont, which read fields bound
 * to properties. Descriptions write those properties before OnLoad, so the first state shown
 * already uses them.
 */
#include "game_scene/source/button_text.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/text_component.h"

namespace {

cColor FromBytes(int r, int g, int b, int a)
{
    // The casts come before the division, as integer division would turn every value from 0 to 254
    // into 0; 167 becomes about 0.655.
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
}

} // namespace

const cNameId& GetButtonTextTypeKey()
{
    static const cNameId id("button_text");
    return id;
}

cButtonText::cButtonText(cNameId name, cSceneObject* parent)
    : cButtonBase(name, parent), mNormalColor(FromBytes(255, 253, 215, 255)), mSelectedColor(FromBytes(197, 5, 9, 167)),
      mPushedColor(FromBytes(255, 255, 3, 167)), mDisabledColor(FromBytes(128, 128, 128, 255))
{
    SetComponent(std::make_unique<cTextComponent>(this));
    cPropertyTable& table = GetProperties();
    RegisterIntProperty(table, "normal_font", &mNormalFont);
    RegisterIntProperty(table, "selected_font", &mSelectedFont);
    RegisterIntProperty(table, "pushed_font", &mPushedFont);
    RegisterIntProperty(table, "disabled_font", &mDisabledFont);
    RegisterColorProperty(table, "normal_c", &mNormalColor);
    RegisterColorProperty(table, "selected_c", &mSelectedColor);
    RegisterColorProperty(table, "pushed_c", &mPushedColor);
    RegisterColorProperty(table, "disabled_c", &mDisabledColor);
}

cTextComponent* cButtonText::GetTextComponent() const
{
    return dynamic_cast<cTextComponent*>(GetComponent());
}

// The reference is to a field of this button, so it must not outlive the button.
const cColor& cButtonText::GetStateColor(int32_t state) const
{
    switch (state) {
    case kStateOver: return mSelectedColor;
    case kStatePushed: return mPushedColor;
    case kStateDisabled: return mDisabledColor;
    default: return mNormalColor;
    }
}

int32_t cButtonText::GetStateFont(int32_t state) const
{
    int32_t font = mNormalFont;
    switch (state) {
    case kStateOver: font = mSelectedFont; break;
    case kStatePushed: font = mPushedFont; break;
    case kStateDisabled: font = mDisabledFont; break;
    default: break;
    }
    // With normal 3 and pushed -1 the pushed state gives 3; if normal is -1 too, the result is -1
    // and ApplyState leaves the font alone.
    return font < 0 ? mNormalFont : font;
}

void cButtonText::ApplyState()
{
    // This replaces the local colour, so one set from a description lasts only until a state is
    // applied.
    GetTransform().SetLocalColor(GetStateColor(GetState()));
    const int32_t font = GetStateFont(GetState());
    if (font >= 0)
        if (cTextComponent* text = GetTextComponent())
            text->SetFontId(font);
}
