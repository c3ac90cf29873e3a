/*
 * Lets one button of a menu be selected at a time. Click calls SetSelected, which swaps the font,
 * shows the selection child and writes false to the siblings' "menu_select", so their own
 * SetSelected runs in turn. OnLoad finds the children by name; later uses go through LiveChild.
 */
#include "game_scene/source/button_menu.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/button_radio.h"

#include <algorithm>

const cNameId& GetButtonMenuTypeKey()
{
    static const cNameId id("button_menu");
    return id;
}

cButtonMenu::cButtonMenu(cNameId name, cSceneObject* parent) : cButtonText(name, parent)
{
    cPropertyTable& table = GetProperties();
    RegisterIntProperty(table, "font_id_sel", &mFontSelected);
    RegisterIntProperty(table, "font_id_unsel", &mFontUnselected);
    RegisterBoolMethodProperty(table, "menu_select", this, nullptr, &cButtonMenu::SetSelected);
}

cSceneObject* cButtonMenu::LiveChild(cSceneObject* child) const
{
    // Game code may delete a child after load; a kept pointer would dangle.
    if (!child)
        return nullptr;
    // The search compares addresses, so the kept pointer is not dereferenced before it is known to
    // be a child.
    const auto& children = GetChildList().GetChildren();
    return std::find(children.begin(), children.end(), child) != children.end() ? child : nullptr;
}

void cButtonMenu::OnLoad()
{
    // On a first load this applies the state while mMouseOver is still null, so ApplyState returns
    // at once.
    cButtonBase::OnLoad();
    static const cNameId selection("selection"), mouseOver("mouse_over");
    mSelection = GetChildList().FindChild(selection);
    mMouseOver = GetChildList().FindChild(mouseOver);
    for (cSceneObject* child : {mSelection, mMouseOver})
        if (child && child->IsVisible())
            child->SetVisible(false);
    mSelected = false;
}

void cButtonMenu::SetSelected(bool selected)
{
    cSceneObject* selection = LiveChild(mSelection);
    // The child's visibility outranks mSelected: if game code hid the child, SetSelected(true)
    // still goes through.
    const bool current = selection ? selection->IsVisible() : mSelected;
    if (selected == current)
        return;
    mSelected = selected;
    if (mFontSelected >= 0 && mFontUnselected >= 0)
        GetProperties()["font_id"].SetInt(selected ? mFontSelected : mFontUnselected);
    if (selection)
        selection->SetVisible(selected);
    // Only selecting writes to the siblings; they receive false and stop short of this step, so
    // the writes do not bounce back.
    if (selected)
        SetSiblingsBoolProperty(this, "menu_select", false);
}

void cButtonMenu::Click()
{
    SetSelected(true);
    FireEvent(kNameOnClick);
}

void cButtonMenu::ApplyState()
{
    cSceneObject* mouseOver = LiveChild(mMouseOver);
    if (!mouseOver)
        return;
    const int32_t state = GetState();
    // Pushed and disabled leave the child as it was, so a highlight shown on hover stays through
    // the press.
    if (state == kStateOver)
        mouseOver->SetVisible(true);
    else if (state != kStatePushed && state != kStateDisabled)
        mouseOver->SetVisible(false);
}
