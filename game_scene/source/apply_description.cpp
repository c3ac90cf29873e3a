#include "basic/source/property_registration.h"
#include "basic/source/property_values.h"
#include "game_scene/source/collision_shape_ref.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/geometry.h"
#include "game_scene/source/model_lookup.h"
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

const cNameId& GetCollisionPropertyKey()
{
    static const cNameId id("collision");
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

// A name that names nothing is dropped as before; the line tells the author
// why the object does not show, move or take clicks as meant. A collision may
// name a model item, whose own shape then takes the clicks.
void cSceneObject::CheckReference(cNameId source, cNameId object, cNameId property, const cQualifiedName& target) const
{
    const std::string quoted = "'" + target.ToString() + "'";
    if (property == kNameModel && !HasModelItem(target))
        LogSceneSlip(source, object, "no model " + quoted + "; the object is made without it");
    else if (property == GetCollisionPropertyKey() && !(mCollisionShape && mCollisionShape->GetShape()) &&
             !HasModelItem(target))
        LogSceneSlip(source, object, "no collision " + quoted + "; clicks fall to the model's own shape");
    else if (property == GetMotionPropertyKey() && !(mMotion && mMotion->HasMotion()))
        LogSceneSlip(source, object, "no motion " + quoted + "; the object does not move");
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
        if (&entry != &spare)
            CheckReference(source, d.name, reference.property, target);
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
