/*
 * Adds a checked flag to the button and shows flag and state together as one cell of the model's
 * texture. A click goes through the virtual SetChecked to StoreChecked, which stores the flag,
 * redraws and fires the check event; the click event follows last.
 */
#include "game_scene/source/button_check.h"

#include "basic/source/property_registration.h"
#include "game_scene/source/model_component.h"

const cNameId& GetButtonCheckTypeKey()
{
    static const cNameId id("button_check");
    return id;
}

cButtonCheck::cButtonCheck(cNameId name, cSceneObject* parent) : cButtonBase(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
    // Bound to the virtual pair, so a radio button's own setter serves it.
    RegisterBoolMethodProperty(GetProperties(), "check", this, &cButtonCheck::GetChecked, &cButtonCheck::SetChecked);
}

cModelComponent* cButtonCheck::GetModelComponent() const
{
    return dynamic_cast<cModelComponent*>(GetComponent());
}

void cButtonCheck::StoreChecked(bool checked)
{
    // Stored first, since the cell depends on the flag and a handler that calls GetChecked must
    // see the new value.
    mChecked = checked;
    ApplyState();
    FireEvent(GetOnCheckEventKey());
}

void cButtonCheck::SetChecked(bool checked)
{
    StoreChecked(checked);
}

void cButtonCheck::Click()
{
    SetChecked(!GetChecked());
    FireEvent(kNameOnClick);
}

void cButtonCheck::ApplyStateSprite()
{
    cModelComponent* model = GetModelComponent();
    if (!model)
        return;
    // Rows: normal, over, pushed, disabled; columns: unchecked, checked.
    static const float kOffsets[4][2][2] = {
        {{0.0f, 0.0f}, {0.75f, 0.0f}},
        {{0.25f, 0.0f}, {0.0f, 0.5f}},
        {{0.5f, 0.0f}, {0.25f, 0.5f}},
        {{0.5f, 0.5f}, {0.75f, 0.5f}},
    };
    int row = 0;
    switch (GetState()) {
    case kStateOver: row = 1; break;
    case kStatePushed: row = 2; break;
    case kStateDisabled: row = 3; break;
    default: break;
    }
    // Table rows are not sheet rows: pushed and checked is row 2, column 1, which gives (0.25,
    // 0.5), a cell in the lower half.
    const float* uv = kOffsets[row][mChecked ? 1 : 0];
    model->SetTextureOffset(uv[0], uv[1]);
}
