#pragma once
// What the scene would draw after a window: the render lists of the roots
// (a location, the interface, the window itself) gathered, sorted as the
// scene sorts them, and the names of the objects not of the window that
// come after its first drawn part. Empty when the window lies over all.

#include "game_scene/source/game_scene.h"
#include "game_scene/source/window.h"

#include <string>
#include <vector>

namespace render_order {

inline bool IsUnder(const cSceneObject* object, const cSceneObject* root)
{
    for (; object; object = object->GetParent())
        if (object == root)
            return true;
    return false;
}

// The roots' render lists gathered and sorted as the scene sorts them.
inline cRenderList Sorted(const std::vector<cSceneObject*>& roots)
{
    cRenderList list;
    const cRenderContext context;
    for (cSceneObject* root : roots) {
        const cRenderContext* at = &context;
        root->Collect(list, &at);
    }
    cGameScene::SortRenderList(list);
    return list;
}

inline std::string DrawnAfter(const std::vector<cSceneObject*>& roots, const cWindow* window)
{
    const cRenderList list = Sorted(roots);
    size_t first = 0;
    while (first < list.size() && !IsUnder(list[first].object, window))
        ++first;
    if (first == list.size())
        return "the window draws nothing";
    std::string after;
    for (size_t i = first; i < list.size(); ++i)
        if (!IsUnder(list[i].object, window))
            after += list[i].object->GetName().GetString() + " ";
    return after;
}

} // namespace render_order
