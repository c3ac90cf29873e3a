#include "game_scene/source/button_radio.h"

#include "basic/source/property_registration.h"

#include <vector>

const cNameId& GetButtonRadioTypeKey()
{
    static const cNameId id("button_radio");
    return id;
}

void SetSiblingsBoolProperty(cSceneObject* object, const char* property, bool value)
{
    cSceneObject* parent = object->GetParent();
    if (!parent)
        return;
    const cNameId name(property);
    // A handler run by the write may change the list.
    const std::vector<cSceneObject*> siblings = parent->GetChildList().GetChildren();
    for (cSceneObject* sibling : siblings) {
        if (sibling == object)
            continue;
        // Find does not add an entry, so a sibling without it stays as it is.
        cPropertyRef entry = sibling->GetProperties().Find(name);
        if (entry)
            entry->SetBool(value);
    }
}

cButtonRadio::cButtonRadio(cNameId name, cSceneObject* parent) : cButtonCheck(name, parent)
{
    RegisterBoolMethodProperty(GetProperties(), "radio", this, &cButtonCheck::GetChecked, &cButtonCheck::SetChecked);
}

void cButtonRadio::SetChecked(bool checked)
{
    if (checked == GetChecked())
        return;
    StoreChecked(checked);
    if (checked)
        SetSiblingsBoolProperty(this, "radio", false);
}

void cButtonRadio::Click()
{
    if (GetChecked())
        return;
    SetChecked(true);
    FireEvent(kNameOnClick);
}
