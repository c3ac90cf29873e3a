#include "basic/source/property_registration.h"
#include "basic/source/property_values.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/geometry.h"
#include "game_scene/source/motion_controller.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/scene_object.h"

#include <algorithm>

namespace {

const cNameId& GetEffectPropertyKey()
{
    static const cNameId id("effect");
    return id;
}

const cNameId& GetMotionPropertyKey()
{
    static const cNameId id("motion");
    return id;
}

bool HasReference(const cSceneDescription& d, cNameId property)
{
    return std::any_of(d.references.begin(), d.references.end(),
                       [property](const cSceneReference& reference) { return reference.property == property; });
}

bool HasEntry(const cPropertyTable& table, cNameId name)
{
    return std::any_of(table.begin(), table.end(), [name](const auto& entry) { return entry.first == name; });
}

} // namespace

// May run on a loader thread while the subtree is not in the live tree.
void cSceneObject::ApplyDescription(const cSceneDescription& d)
{
    ApplyRecord(d, d.source);
}

void cSceneObject::ApplyRecord(const cSceneDescription& d, cNameId source)
{
    // The slips below are read all the same; the line tells the author why
    // the object does not show or move.
    if (d.type == GetGeometryTypeKey() && !HasReference(d, kNameModel))
        LogSceneSlip(source, d.name, "a geometry with no \"model\"; it draws nothing");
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
        if (reference.property == GetMotionPropertyKey() && &entry != &spare && !(mMotion && mMotion->HasMotion()))
            LogSceneSlip(source, d.name, "no motion '" + target.ToString() + "'; the object does not move");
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
        object->ApplyRecord(child, source);
    }
    OnLoad();
    UpdateWorldState(true, true);
}
