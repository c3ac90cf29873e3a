#pragma once
// A location: a scene object that the game knows by a 32-bit id and by its
// name, with the chain of sub-locations (zooms) open over it. Its scene
// building, script, ambient sounds and actions live in the location's own
// code; what the game object and the progress store call on it is here.

#include "game_scene/source/scene_object.h"

#include <cstdint>
#include <string>

class cGameLocation : public cSceneObject {
public:
    // Takes a fresh id and enters the game's location map.
    cGameLocation(cNameId name, cSceneObject* parent);
    // Leaves the location map and the game's current-location reference.
    ~cGameLocation() override;

    // The value location scripts receive and pass back; never 0 and never
    // reused within a run.
    int32_t GetId() const { return mId; }
    const std::string& GetLocationName() const { return GetName().GetString(); }

    // The zoom open over this location, or null.
    cGameLocation* GetOpenZoom() const { return mOpenZoom; }
    void SetOpenZoom(cGameLocation* zoom) { mOpenZoom = zoom; }
    // The last zoom of the open chain; this location when none is open.
    cGameLocation* GetInnermostZoom();

    // The object at a backslash path below the location, or null.
    cSceneObject* FindObject(const std::string& path) const;

    // Calls a function of the location's script with one integer argument.
    virtual void CallFunction(const std::string& function, int32_t argument);
    // Ends the location's run ("onStopLocation").
    virtual void Stop() {}
    // Shows again the objects hidden for a dialogue.
    virtual void RestoreHiddenObjects() {}
    // Removes the ambient sound of that name; every one for the empty name.
    virtual void RemoveAmbient(const std::string& name);

private:
    int32_t mId;
    cGameLocation* mOpenZoom = nullptr;
};
