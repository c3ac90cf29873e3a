/*
 * Gives the button a model component and shows each state by shifting that component's texture
 * offset by half the sheet.
 */
#include "game_scene/source/button.h"

#include "game_scene/source/model_component.h"

const cNameId& ButtonTypeId()
{
    static const cNameId id("button");
    return id;
}

cButton::cButton(cNameId name, cSceneObject* parent) : cButtonBase(name, parent)
{
    SetComponent(std::make_unique<cModelComponent>(this));
}

cModelComponent* cButton::GetModelComponent() const
{
    return dynamic_cast<cModelComponent*>(GetComponent());
}

void cButton::ApplyStateSprite()
{
    cModelComponent* model = GetModelComponent();
    if (!model)
        return;
    // Pushed gives (0.5, 0), the cell right of normal; a button not yet loaded falls to the normal
    // cell at (0, 0).
    switch (GetState()) {
    case kStateOver: model->SetTextureOffset(0.0f, 0.5f); break;
    case kStatePushed: model->SetTextureOffset(0.5f, 0.0f); break;
    case kStateDisabled: model->SetTextureOffset(0.5f, 0.5f); break;
    default: model->SetTextureOffset(0.0f, 0.0f); break;
    }
}
