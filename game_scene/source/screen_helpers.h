#pragma once
// What the engine's screens share: building a window from the scene
// description of its own name, texts by key, and reading and writing the
// properties of their parts by name.

#include <cstdint>
#include <string>

#include "basic/source/functor.h"

class cSceneObject;

// Applies the description named as the object; false, with an error entry,
// when there is none (the screen then stays empty).
bool ApplyOwnDescription(cSceneObject& object);

// The text of a one-part key (default section and group); the shared empty
// text for a missing one.
const std::u16string& ScreenText(const char* key);

// A part's property, or the fallback when the part is null or has no
// property of that name.
bool ReadBoolProperty(cSceneObject* part, const char* name, bool fallback);
float ReadFloatProperty(cSceneObject* part, const char* name, float fallback);
std::string ReadTextProperty(cSceneObject* part, const char* name);
// Writes through the part's entry of that name; a part without one gets a
// value property of the kind written. Nothing for a null part.
void WriteIntProperty(cSceneObject* part, const char* name, int32_t value);
void WriteBoolProperty(cSceneObject* part, const char* name, bool value);
void WriteTextProperty(cSceneObject* part, const char* name, const std::string& text);

// A handler invoked as void(cSceneObject*) that calls the method on the
// object (through the virtual table for virtual methods).
template <class T, class M>
cFunctorRef ScreenHandler(T* object, M method)
{
    return MakeMethodFunctor<void(cSceneObject*)>(object, method);
}
