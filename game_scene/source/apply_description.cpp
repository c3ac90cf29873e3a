#include "basic/source/property_registration.h"
#include "basic/source/property_values.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/scene_object.h"

#include <algorithm>

namespace {

const cNameId& GetEffectPropertyKey()
{
    static const cNameId id("effect");
    return id;
}

bool HasEntry(const cPropertyTable& table, cNameId name)
{
    return std::any_of(table.begin(), table.end(), [name](const auto& entry) { return entry.first == name; });
}

} // namespace

// May run on a loader thread while the subtree is not in the live tree.
void cSceneObject::ApplyDescription(const cSceneDescription& d)
{
    mMarker = d.marker;
    mTransform.SetLocalMatrix(d.matrix);
    mTransform.SetLocalColor(d.color);

    for (const cSceneReference& reference : d.references) {
        // A name the object does not have is written to a spare reference
        // and dropped with it.
        cPropertyRef spare;
        cPropertyRef& entry = HasEntry(mProperties, reference.property) ? mProperties[reference.property] : spare;
        if (!entry)
            entry.Reset(new cQualifiedNameValueProperty());
        const cQualifiedName target(reference.resource, reference.item);
        entry->SetNative(&target);
        if (reference.property == GetEffectPropertyKey()) {
            // Reading "effect" gives the pair; the accessor holds its own
            // copy, so the description may go away.
            mProperties.Register("effect", new cQualifiedNameValueProperty(target));
        }
    }
    for (const cSceneDuration& duration : d.durations)
        mControllers.SetDuration(duration.clip, duration.seconds);
    for (const cSceneLoop& loop : d.loops)
        mControllers.SetLoop(loop.clip, loop.loop);
    for (const cSceneProperty& property : d.properties)
        mProperties[property.name].SetFromString(property.text);

    cGameScene* scene = cGameScene::GetInstance();
    for (const cSceneDescription& child : d.children) {
        SceneObjectFactory factory = scene->FindFactory(child.type);
        if (!factory)
            continue;
        cSceneObject* object = factory(child.name, this);
        if (!object)
            continue;
        object->SetFlags(kVisible, (child.flags & cSceneDescription::kVisible) != 0, false);
        object->SetFlags(kEnabled, (child.flags & cSceneDescription::kEnabled) != 0, false);
        object->ApplyDescription(child);
    }
    OnLoad();
    UpdateWorldState(true, true);
}
