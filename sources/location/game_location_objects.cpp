// A location's objects by name or path: flags, fades, roots, the picture
// that follows the mouse and the hidden-object list.

#include "sources/location/game_location.h"

#include "basic/source/win32/log.h"
#include "script/source/script_server.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/location/ispy_list.h"

#include <algorithm>

namespace {

// Shared by the two setters and FadeObject, which change nothing after a miss; the queries just
// answer false.
void LogItemNotFound(const std::string& path)
{
    // The line logged is this helper's own whoever called it, so the script's place, when there is
    // one, is what leads back to the failed call.
    SetLogContext(kLogError, "sources\\cGameLocation", __LINE__);
    const std::string place = cScriptServer::CallerPlace();
    if (place.empty())
        LogPrintf("Item: '%s' not found\n", path.c_str());
    else
        LogPrintf("Item: '%s' not found (%s)\n", path.c_str(), place.c_str());
}

} // namespace

// ---- objects

cSceneObject* cGameLocation::FindObject(const std::string& name) const
{
    const cNameId id(name);
    for (cSceneObject* root : mRoots)
        if (cSceneObject* found = root->GetChildList().FindChild(id))
            return found;
    return nullptr;
}

cSceneObject* cGameLocation::FindByPathOrName(const std::string& path) const
{
    // A plain name goes through the path lookup too, and the roots are searched only when that
    // finds nothing.
    if (cSceneObject* found = FindByPath(path.c_str()))
        return found;
    return FindObject(path);
}

void cGameLocation::SetObjectEnabled(bool enabled, const std::string& path)
{
    cSceneObject* object = FindByPathOrName(path);
    if (!object) {
        LogItemNotFound(path);
        return;
    }
    object->SetEnabled(enabled);
}

void cGameLocation::SetObjectVisible(bool visible, const std::string& path)
{
    cSceneObject* object = FindByPathOrName(path);
    if (!object) {
        LogItemNotFound(path);
        return;
    }
    object->SetVisible(visible);
}

// Returns the object whenever it was found, even if no fade was needed, so a result does not mean
// that one was queued.
cSceneObject* cGameLocation::FadeObject(bool hide, const std::string& path)
{
    cSceneObject* object = FindByPathOrName(path);
    if (!object) {
        LogItemNotFound(path);
        return nullptr;
    }
    cGameInterface* gui = cGameInterface::Get();
    // Without an interface there is nothing to queue the fade on, so the object takes its end
    // state at once.
    if (!gui) {
        object->SetVisible(!hide);
        object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 1.0f});
        return object;
    }
    // Input stops as the hide begins: the pick in ProcessInput needs the enabled flag, so a fading
    // object can't be clicked. A later show does not set the flag again.
    if (hide && object->IsVisible())
        object->SetEnabled(false);
    if (object->IsVisible() != hide)
        return object; // already where the fade would take it
    object->SetVisible(true);
    object->GetTransform().SetLocalColor({0.0f, 1.0f, 1.0f, 1.0f});
    gui->QueueFade(hide, object);
    return object;
}

bool cGameLocation::IsObjectVisible(const std::string& path) const
{
    const cSceneObject* object = FindByPathOrName(path);
    return object && object->IsVisible();
}

bool cGameLocation::IsObjectEnabled(const std::string& path) const
{
    const cSceneObject* object = FindByPathOrName(path);
    return object && object->IsEnabled();
}

// Children start disabled, out of reach of the pick until they are enabled. Adding a root again
// does not list it twice but does reset its children.
void cGameLocation::AddRoot(cSceneObject* object)
{
    object->SetEnabled(true);
    if (std::find(mRoots.begin(), mRoots.end(), object) == mRoots.end())
        mRoots.push_back(object);
    for (cSceneObject* child : object->GetChildList().GetChildren()) {
        // AttachToMouse looks for such a child as the cursor picture of a pressed object, "if_key"
        // for "key", so it is kept out of the scene.
        if (child->IsVisible() && child->GetName().GetString().rfind("if_", 0) == 0)
            child->SetVisible(false);
        child->SetEnabled(false);
    }
}

void cGameLocation::AttachToMouse(bool attach)
{
    cGameInterface* gui = cGameInterface::Get();
    if (attach) {
        if (!mPressed)
            return;
        cSceneObject* picture = FindObject("if_" + mPressed->GetName().GetString());
        if (!picture)
            picture = mPressed;
        mPressed->SetVisible(false);
        if (gui) {
            gui->SetCursorPictureOf(picture);
            gui->SetHeldItemName(picture->GetName().GetString());
        }
        return;
    }
    // Comes before the picture is cleared, because ShowPressedAgain acts only while the interface
    // has a cursor picture and no held item name.
    ShowPressedAgain();
    if (gui)
        gui->SetCursorPictureOf(nullptr);
}

void cGameLocation::HideForDialogue(const std::string& name)
{
    cSceneObject* object = FindObject(name);
    if (!object)
        return;
    // Saved before the fade, since FadeObject disables a visible object.
    mHiddenForDialogue.emplace_back(object, object->IsEnabled());
    FadeObject(true, name);
}

void cGameLocation::RestoreHiddenObjects()
{
    for (const auto& [object, enabled] : mHiddenForDialogue) {
        FadeObject(false, object->GetName().GetString());
        object->SetEnabled(enabled);
    }
    mHiddenForDialogue.clear();
}

void cGameLocation::GenerateIspyList(int count)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        return;
    // The store's list still holds names from earlier calls, and those aren't added twice.
    if (GenerateIspyTargets(this, count, store->ispyTargets))
        store->searchChanged = true;
}

void cGameLocation::RestartIspy()
{
    ShowIspyCandidates(this);
}
