#pragma once

#include "basic/source/name_table.h"

#include <utility>
#include <vector>

class cController;
class cGSceneItemRef;
class cPropertyAccessor;
class cPropertyTable;
class cSceneObject;

// What draws a scene object: a model item, a laid-out text or a particle
// effect. A component registers its properties on its owner's table and
// remembers them, so that the owner can drop them when it replaces the
// component; its destructor never touches the owner.
class cComponent {
public:
    explicit cComponent(cSceneObject* owner) : mOwner(owner) {}
    virtual ~cComponent() = default;
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;

    // The controller part, or null.
    virtual cController* GetController() { return nullptr; }
    // The model drawn, or null.
    virtual cGSceneItemRef* GetModel() { return nullptr; }
    // Draws; the owner has set the world transform.
    virtual void Render() = 0;
    // The geffect the model draws with; nothing for the other kinds.
    virtual void SetShader(const cNameId&) {}

    cSceneObject* GetOwner() const { return mOwner; }

    // The properties this component registered, each with the accessor it
    // registered under that name.
    const std::vector<std::pair<cNameId, cPropertyAccessor*>>& GetRegisteredProperties() const { return mRegistered; }

protected:
    // Call right after registering a property on the owner's table.
    void NoteRegistered(const char* name);

    cSceneObject* mOwner;

private:
    std::vector<std::pair<cNameId, cPropertyAccessor*>> mRegistered;
};
