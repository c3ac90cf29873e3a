/*
 * Connects a scene object to an emitter component that runs the particle effect. ApplyProperties
 * reads the text properties and builds the component; until then the forwarding calls find no
 * component and do nothing or return false or null. After that, Update passes the object's world
 * matrix on, while playing, stopping and drawing are handed to the component, which keeps the
 * running copy's state.
 */
#include "sources/objects/game_particles.h"

#include "basic/source/number_convert.h"
#include "sources/objects/emitter_component.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// One "%d" of scanf, kept inside 32 bits: false when no number starts there.
bool ScanInt(const char*& text, int& value)
{
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    // strtoll leaves end at the start when it finds no digits; value and text then stay untouched.
    if (end == text)
        return false;
    // Parsing in 64 bits lets the clamp see the excess: "3000000000" becomes 2147483647 instead of
    // wrapping.
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : int(parsed);
    text = end;
    return true;
}

} // namespace

// "%d,%d": what does not scan keeps its value.
void ParseRepeatPair(const std::string& text, int& minimum, int& maximum)
{
    const char* p = text.c_str();
    // "500,1500" sets both values. "500" sets the minimum and leaves the maximum, and a space
    // before the comma also ends the scan there.
    if (!ScanInt(p, minimum) || *p != ',')
        return;
    ++p;
    ScanInt(p, maximum);
}

const cNameId& GetGameParticlesTypeKey()
{
    static const cNameId id("particles");
    return id;
}

cGameParticles::cGameParticles(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    // The particles fly anywhere around the object, whatever its box.
    SetFlags(kAlwaysCollect, true, false);
}

cNameId cGameParticles::GetType() const
{
    return GetGameParticlesTypeKey();
}

cEmitterComponent* cGameParticles::GetEmitterComponent() const
{
    return dynamic_cast<cEmitterComponent*>(GetComponent());
}

void cGameParticles::ApplyProperties()
{
    cPropertyTable& properties = GetProperties();
    const std::string effect = properties.GetString("effect");
    const std::string onStart = properties.GetString("onStart");
    const int32_t offset = ParseLeadingInt(properties.GetString("offset").c_str());

    // A minimum of -1 means no respawn, so an object without "repeat" plays its effect once per
    // start.
    int minimum = -1, maximum = -1;
    if (properties.Find("repeat"))
        ParseRepeatPair(properties.GetString("repeat"), minimum, maximum);

    // The component's bound is exclusive: "500,1500" gives 1501, so 1500 can still be drawn. "500"
    // alone leaves the maximum at -1 and the bound at 0, which is not above the minimum and so
    // means exactly 500 ms. The largest int is kept as it is, since adding one would overflow.
    const int32_t bound = maximum == INT32_MAX ? maximum : maximum + 1;
    auto owned = std::make_unique<cEmitterComponent>(this, effect, onStart, offset, minimum, bound);
    // Taken before the move, which leaves owned empty.
    cEmitterComponent* component = owned.get();
    SetComponent(std::move(owned));
    component->SetTransform(GetTransform().GetWorldMatrix());
    if (onStart != "close")
        GetControllers().Add(component);
}

void cGameParticles::Update(float dt)
{
    // The base update comes first, so that a move it makes reaches the running copy in the same
    // frame.
    cSceneObject::Update(dt);
    if (mFollow)
        if (cEmitterComponent* component = GetEmitterComponent())
            component->SetTransform(GetTransform().GetWorldMatrix());
}

void cGameParticles::Render()
{
    if (cComponent* component = GetComponent())
        component->Render();
}

void cGameParticles::PlayAnimation(cNameId clip)
{
    GetControllers().Play(clip);
    if (cEmitterComponent* component = GetEmitterComponent())
        component->Play(clip);
}

bool cGameParticles::Stop()
{
    if (cEmitterComponent* component = GetEmitterComponent())
        return component->StopEffect();
    return false;
}

void cGameParticles::CancelRestart()
{
    if (cEmitterComponent* component = GetEmitterComponent())
        component->CancelRestart();
}

IEmitterGroup* cGameParticles::GetEmitterGroup(uint32_t* id) const
{
    cEmitterComponent* component = GetEmitterComponent();
    IEmitterGroup* group = component ? component->GetGroup() : nullptr;
    // Without a running copy the caller's id is left unwritten, so the returned pointer has to be
    // tested first.
    if (group && id)
        *id = component->GetGroupId();
    return group;
}

void cGameParticles::Play(const std::string& name, float scale, bool loop)
{
    GetControllers().Play(cNameId(name));
    if (cEmitterComponent* component = GetEmitterComponent())
        component->PlayEffect(name, scale, loop);
}
