/*
 * Helpers for screens that look up their parts by name and may not find them. The readers turn a
 * null part or an absent property into a plain value, and the writers skip a null part, so callers
 * can chain lookups without checks of their own.
 */
#include "game_scene/source/screen_helpers.h"

#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_object.h"
#include "resource_man/source/resource_handle.h"

bool ApplyOwnDescription(cSceneObject& object)
{
    cResourceHandle<cResourceScene> description(object.GetName());
    // A resource that loads but has no root is treated as missing too. The check comes before
    // anything is applied, so a failure leaves the object as it was.
    if (!description || !description->GetRoot()) {
        CF_LOG_ERROR("the scene description \"%s\" is missing\n", object.GetName().GetString().c_str());
        return false;
    }
    object.ApplyDescription(*description->GetRoot());
    return true;
}

const std::u16string& ScreenText(const char* key)
{
    return cTextManager::GetInstance()->GetText(cTextKey(key));
}

bool ReadBoolProperty(cSceneObject* part, const char* name, bool fallback)
{
    if (!part)
        return fallback;
    cPropertyRef property = part->GetProperties().Find(name);
    if (!property.Get())
        return fallback;
    // Seeded with the fallback, which is what returns if GetBool leaves the value unwritten.
    bool value = fallback;
    property->GetBool(value);
    return value;
}

float ReadFloatProperty(cSceneObject* part, const char* name, float fallback)
{
    if (!part)
        return fallback;
    cPropertyRef property = part->GetProperties().Find(name);
    if (!property.Get())
        return fallback;
    float value = fallback;
    property->GetFloat(value);
    return value;
}

std::string ReadTextProperty(cSceneObject* part, const char* name)
{
    // There is no fallback argument here: a null part reads the same as an empty text.
    return part ? part->GetProperties().Find(name).ToString() : std::string();
}

void WriteIntProperty(cSceneObject* part, const char* name, int32_t value)
{
    if (part)
        part->GetProperties()[name].SetInt(value);
}

void WriteBoolProperty(cSceneObject* part, const char* name, bool value)
{
    if (part)
        part->GetProperties()[name].SetBool(value);
}

void WriteTextProperty(cSceneObject* part, const char* name, const std::string& text)
{
    if (part)
        part->GetProperties()[name].SetFromString(text);
}
