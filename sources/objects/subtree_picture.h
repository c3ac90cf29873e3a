#pragma once
// Draws an object's subtree as one picture: the subtree goes into an
// off-screen target the size of the back buffer, and the target is drawn as
// one screen quad with a tint, so a fade applies to the whole at once
// instead of to each overlapping part. Locations and minigames use it while
// they appear and disappear. Main thread only.

#include "game_scene/source/render_list.h"

struct cColor;
class cSceneObject;

class cSubtreePicture {
public:
    // As one picture: only the owner goes into the scene's list and its
    // subtree into the picture's own list. Otherwise the owner collects
    // as any scene object.
    void Collect(cSceneObject& owner, cRenderList& list, const cRenderContext** context, bool asPicture);
    // The owner's entry in the scene's list: as one picture, the gathered
    // subtree drawn through the target, tinted; otherwise the owner's own
    // render.
    void Render(cSceneObject& owner, const cColor& tint, bool asPicture);

private:
    cRenderList mList;
};
