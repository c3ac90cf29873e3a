#pragma once

#include "basic/source/color.h"
#include "game_scene/source/button_base.h"

#include <cstdint>

class cTextComponent;

// The interned type key "button_text".
const cNameId& GetButtonTextTypeKey();

// A text button: a colour and a font per state. Properties besides the text
// component's: "normal_font", "selected_font", "pushed_font",
// "disabled_font" (-1: none; the others fall back to normal_font) and
// "normal_c", "selected_c", "pushed_c", "disabled_c".
class cButtonText : public cButtonBase {
public:
    cButtonText(cNameId name, cSceneObject* parent);

    void ApplyState() override;
    cNameId GetTypeKey() const override { return GetButtonTextTypeKey(); }

    // Null once game code has replaced the component.
    cTextComponent* GetTextComponent() const;
    // The colour and font the state shows (font -1: leave it).
    const cColor& GetStateColor(int32_t state) const;
    int32_t GetStateFont(int32_t state) const;

private:
    int32_t mNormalFont = -1;
    int32_t mSelectedFont = -1;
    int32_t mPushedFont = -1;
    int32_t mDisabledFont = -1;
    cColor mNormalColor;
    cColor mSelectedColor;
    cColor mPushedColor;
    cColor mDisabledColor;
};
