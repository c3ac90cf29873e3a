#pragma once

#include "game_scene/source/scene_object.h"

#include <string>

// Drag and drop among its direct children: a press picks the nearest
// visible, enabled child under the mouse, which then follows the mouse in
// x and y while the button is held. Property "model" (write only): a model
// item whose box becomes this object's collision box; nothing is drawn.
class cTrashManager : public cSceneObject {
public:
    cTrashManager(cNameId name, cSceneObject* parent);

    cNameId GetType() const override;
    // Never consumes the input.
    bool ProcessInput() override;
    virtual const char* GetTypeName() const { return "trash_manager"; }

    // "resource.item"; an item that does not exist leaves the box.
    void SetModel(const std::string& text);
    cSceneObject* GetPicked() const { return mPicked; }

private:
    bool IsChild(const cSceneObject* object) const;

    cSceneObject* mPicked = nullptr; // a direct child, borrowed
};

const cNameId& GetTrashManagerTypeKey();
