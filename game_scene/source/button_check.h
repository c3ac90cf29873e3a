#pragma once

#include "game_scene/source/button_base.h"

class cModelComponent;

// The interned type key "button_check".
const cNameId& GetButtonCheckTypeKey();

// A button with a checked flag, drawn from a sheet of 4 by 2 cells. A click
// toggles the flag; every SetChecked raises "on_check", even with the value
// it already had. Bool property "check".
class cButtonCheck : public cButtonBase {
public:
    cButtonCheck(cNameId name, cSceneObject* parent);

    // Toggles, then invokes "on_click".
    void Click() override;
    void ApplyState() override { ApplyStateSprite(); }
    virtual bool GetChecked() const { return mChecked; }
    virtual void SetChecked(bool checked);
    cNameId GetTypeKey() const override { return GetButtonCheckTypeKey(); }

    void ApplyStateSprite();
    // Null once game code has replaced the component.
    cModelComponent* GetModelComponent() const;

protected:
    // Stores, shows and raises "on_check"; what SetChecked does here.
    void StoreChecked(bool checked);

private:
    bool mChecked = false;
};
