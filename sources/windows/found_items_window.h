#pragma once
// The "window_found" message: pictures of items just found in a row over
// its "message" object. A press or its "ok" button sends the pictures
// flying into the inventory strip and raises "on_items_acquired"; a window
// destroyed before that puts its items straight into the inventory, so no
// found item is lost. Main thread only.

#include "game_scene/source/window.h"

#include <memory>
#include <string>
#include <vector>

class cGSceneItemRef;

class cFoundItemsWindow : public cModalWindow {
public:
    // Built from "window_found" whatever its name.
    cFoundItemsWindow(cNameId name, cSceneObject* parent);
    ~cFoundItemsWindow() override;

    // A fresh primary press accepts, as the "ok" button does.
    bool ProcessInput() override;
    // Starts the light and flash effects of every item.
    void Show() override;
    // Stops them.
    void Hide() override;
    // Itself first (it draws the pictures), then its children.
    void Collect(cRenderList& list, const cRenderContext** context) override;
    // The pictures in their row; the window's own component is not drawn.
    void Render() override;

    // The picture is "inventory" / (pictureKey, else the item name).
    void AddItem(const std::string& item, const std::string& pictureKey);
    // Sends the items to their slots; once per showing.
    void Accept(cSceneObject* sender = nullptr);

    const std::vector<std::string>& GetItemNames() const { return mNames; }
    const std::vector<int32_t>& GetEffectIds() const { return mEffectIds; }
    cSceneObject* GetMessage() const { return mMessage; }
    // The x of each picture in the row, in item order.
    std::vector<float> GetRowPositions() const;

private:
    std::vector<std::unique_ptr<cGSceneItemRef>> mPictures;
    std::vector<std::string> mNames;
    cSceneObject* mMessage = nullptr; // borrowed
    // Two per item; as many items as the script gives.
    std::vector<int32_t> mEffectIds;
};
