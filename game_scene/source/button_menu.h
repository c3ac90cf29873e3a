#pragma once

#include "game_scene/source/button_text.h"

// The interned type key "button_menu".
const cNameId& GetButtonMenuTypeKey();

// A text button of a menu: a click selects it and deselects its sibling
// menu buttons (through their "menu_select" property). Its child
// "selection" shows while it is selected and its child "mouse_over" while
// the pointer is over it; either may be missing. With both "font_id_sel"
// and "font_id_unsel" set, selection swaps the font. A menu button does not
// change colour or font by state.
class cButtonMenu : public cButtonText {
public:
    cButtonMenu(cNameId name, cSceneObject* parent);

    // Finds and hides the two children.
    void OnLoad() override;
    // Selects, then invokes "on_click".
    void Click() override;
    void ApplyState() override;
    cNameId GetTypeKey() const override { return GetButtonMenuTypeKey(); }

    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }

private:
    // The child found at load, while it is still a child.
    cSceneObject* LiveChild(cSceneObject* child) const;

    cSceneObject* mSelection = nullptr;
    cSceneObject* mMouseOver = nullptr;
    int32_t mFontSelected = -1;
    int32_t mFontUnselected = -1;
    bool mSelected = false; // stands in for the selection child's flag
};
