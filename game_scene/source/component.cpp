/*
 * Fetches the accessor back from the owner's table and records it under its name.
 */
#include "game_scene/source/component.h"

#include "game_scene/source/scene_object.h"

void cComponent::NoteRegistered(const char* name)
{
    const cNameId id(name);
    mRegistered.emplace_back(id, mOwner->GetProperties().Find(id).Get());
}
