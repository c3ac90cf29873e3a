#pragma once
// Small helpers the in-game interface's parts share: clips played on a
// scene object, numbered child names and the story's global variables.

#include "basic/source/functor.h"
#include "basic/source/name_table.h"
#include "game_scene/source/scene_object.h"
#include "sources/game_progress.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace interface_util {

inline const cNameId& ClickEvent()
{
    static const cNameId gId("on_click");
    return gId;
}

inline void PlayClip(cSceneObject& object, const char* clip)
{
    object.GetControllers().Play(cNameId(clip));
}

inline void StopClip(cSceneObject& object, const char* clip)
{
    object.GetControllers().Stop(cNameId(clip));
}

// Either clip plays on the object; false for none.
inline bool IsPlayingOn(const cSceneObject* object, const char* a, const char* b)
{
    return object && (IsObjectAnimationPlaying(object, a) || IsObjectAnimationPlaying(object, b));
}

inline std::string Numbered(const char* format, int32_t n)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}

// The store's variable of the section "global", empty without one.
inline std::string GlobalVariable(const std::string& name)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return std::string();
    auto section = store->variables.find("global");
    if (section == store->variables.end())
        return std::string();
    auto it = section->second.find(name);
    return it == section->second.end() ? std::string() : it->second;
}

template <class T, class Method>
cFunctorRef ClickHandler(T* object, Method method)
{
    return MakeMethodFunctor<void(cSceneObject*)>(object, method);
}

inline cFunctorRef LinkHandler(void (*call)(cSceneObject*))
{
    return MakePlainFunctor<void(cSceneObject*)>(call);
}

} // namespace interface_util
