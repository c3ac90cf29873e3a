#pragma once

#include "game_scene/source/button_check.h"

// The interned type key "button_radio".
const cNameId& GetButtonRadioTypeKey();

// A check button of a group: checking it unchecks its siblings (through
// their "radio" property), and a click on a checked one does nothing.
// Bool property "radio", the same as "check".
class cButtonRadio : public cButtonCheck {
public:
    cButtonRadio(cNameId name, cSceneObject* parent);

    void Click() override;
    // Nothing when the flag already has the value.
    void SetChecked(bool checked) override;
    cNameId GetTypeKey() const override { return GetButtonRadioTypeKey(); }
};

// Writes a bool property on every other child of the object's parent that
// has that property; siblings without it are left alone.
void SetSiblingsBoolProperty(cSceneObject* object, const char* property, bool value);
