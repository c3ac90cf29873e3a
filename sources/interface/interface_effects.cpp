/*
 * Starts particle effects as child objects of one parent and lets each go when its emitter group
 * has ended. Spawn takes a number and starts the effect at once; ReserveId and SpawnAs split those
 * two steps. The lock covers the counter, not the list of effects, so SpawnAs, Stop and Update
 * belong on one thread. Update must keep running, because Stop halts the emitters but leaves the
 * entry and its object in place.
 */
#include "sources/interface/interface_effects.h"

#include "basic/source/string_util.h"
#include "basic/source/win32/log.h"
#include "flume/include/flume.h"
#include "graphics/source/directx/matrix.h"
#include "platform/shell/message_box.h"
#include "script/source/script_server.h"
#include "sources/objects/game_particles.h"

int32_t cInterfaceEffects::Spawn(const std::string& name, const cVector3& position, bool loop, float scale)
{
    // A failed effect leaves its number to the next one.
    cScopedLock lock(mLock);
    if (!SpawnAs(mCounter, name, position, loop, scale))
        return -1;
    return mCounter++;
}

int32_t cInterfaceEffects::ReserveId()
{
    cScopedLock lock(mLock);
    return mCounter++;
}

bool cInterfaceEffects::SpawnAs(int32_t id, const std::string& name, const cVector3& position, bool loop, float scale)
{
    // The number also names the object, so effect 3 is "part_3" under the parent.
    auto* object = new cGameParticles(cNameId("part_" + IntToString(id)), mParent);
    cPropertyTable& properties = object->GetProperties();
    properties.SetString("effect", name);
    properties.SetString("onStart", "close");
    properties.SetString("isloop", loop ? "true" : "false");
    properties.SetString("offset", "0");
    object->GetTransform().SetWorldMatrix(MatrixTranslation(position.x, position.y, position.z));
    object->ApplyProperties();
    object->Play("close", scale, loop);

    uint32_t groupId = 0;
    if (IEmitterGroup* group = object->GetEmitterGroup(&groupId)) {
        mEffects.push_back({object, group, groupId, id});
        return true;
    }
    // Logged first: the box waits for the player, and names no script line.
    const std::string place = cScriptServer::CallerPlace();
    const std::string asked = place.empty() ? std::string() : " (" + place + ")";
    CF_LOG_ERROR("Particles: no effect template '%s'%s\n", name.c_str(), asked.c_str());
    platform::ShowMessageBox(platform::MessageBoxIcon::kInformation, "Message",
                             "Can't found particles effect named " + name + "!");
    // A child without an effect would stay for ever.
    delete object;
    return false;
}

void cInterfaceEffects::Stop(int32_t id)
{
    // The group may have ended since the last Update, so its remembered number is checked before
    // it is stopped.
    for (Effect& effect : mEffects)
        if (effect.effectId == id && effect.group->IsExist(effect.groupId))
            effect.group->Stop();
}

void cInterfaceEffects::Update()
{
    std::erase_if(mEffects, [](const Effect& effect) {
        if (effect.group->IsExist(effect.groupId))
            return false;
        // The object is only marked here, and the entry leaves the list in the same pass, so no
        // later call reaches it through the list.
        effect.object->MarkForDelete();
        return true;
    });
}
