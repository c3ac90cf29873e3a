/*
 * Shows a named mouse cursor either as an animated scene object or as the Windows cursor. Load
 * builds the objects from a scene resource, AddCursor attaches animation, speed and cursor file
 * data under the same names, and SetCursor picks one. mVisible and mSystemCursor hold the wanted
 * state, and SetUseSystemCursor applies both. mCurrent points into the mCursors map, so it must be
 * cleared whenever the entries go.
 */
#include "game_scene/source/cursor.h"

#include "basic/source/config.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/platform_answers.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/cursor_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "resource_man/source/data_accessor_resource.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"

#include <utility>

namespace {

constexpr int32_t kCursorSort = 1000;

} // namespace

void RegisterCursorKind()
{
    if (cResourceManager* manager = cResourceManager::Acquire()) {
        manager->RegisterExtension("ani", GetDataAccessorTypeKey());
        manager->RegisterExtension("cur", GetDataAccessorTypeKey());
    }
}

cCursor::cCursor()
{
    RegisterCursorKind();
}

cCursor::~cCursor()
{
    mCurrent = nullptr;
    mCursors.clear();
}

void cCursor::Hide(cSceneObject* object)
{
    if (object && object->IsVisible())
        object->SetVisible(false);
}

const cCursorEntry* cCursor::Find(cNameId name) const
{
    auto found = mCursors.find(name);
    return found != mCursors.end() ? &found->second : nullptr;
}

void cCursor::Load(cNameId sceneName)
{
    if (!IsCursorAvailable())
        return;
    // Checked before the old root is deleted, so a missing scene leaves the present cursors in
    // place.
    cResourceHandle<cResourceScene> description(sceneName);
    if (!description || !description->GetRoot())
        return;
    cGameScene* scene = cGameScene::GetInstance();
    cSceneObject* parent = scene->GetCamera();
    if (!parent)
        parent = scene->GetRoot();

    // The old cursor objects go with their root; the definitions stay for
    // the new objects of the same names.
    delete mRoot;
    // previous dies with this call: definitions with no child of that name in the new scene are
    // dropped, and a cursor has to be chosen again with SetCursor.
    std::map<cNameId, cCursorEntry> previous = std::move(mCursors);
    mCursors.clear();
    mCurrent = nullptr;

    mRoot = new cCursorObject(sceneName, parent);
    mRoot->ApplyDescription(*description->GetRoot());
    mRoot->SetSort(kCursorSort, true);
    for (cSceneObject* child : mRoot->GetChildList().GetChildren()) {
        cCursorEntry& entry = mCursors[child->GetName()];
        auto old = previous.find(child->GetName());
        if (old != previous.end()) {
            entry.cursor = std::move(old->second.cursor);
            entry.animation = old->second.animation;
            entry.speed = old->second.speed;
        }
        entry.object = child;
        Hide(child);
        cTransformNode& transform = child->GetTransform();
        transform.LocalMatrix().SetTranslation(cVector3(0, 0, 0));
        transform.MarkDirty(cTransformNode::kLocalChanged);
    }
    // Last, so the motions take the zeroed translations as their base.
    mRoot->GetControllers().RebaseMotions(true);
}

void cCursor::AddCursor(cNameId name, cNameId animation, cNameId fileResource, float speed)
{
    if (!IsCursorAvailable())
        return;
    cMemoryStream bytes;
    // A failed read is emptied, so no cursor is built below; animation and speed are still stored
    // and an earlier cursor stays.
    if (cResourceManager* manager = cResourceManager::Acquire(); !manager || !manager->ReadData(fileResource, bytes))
        bytes.Resize(0);
    cCursorEntry& entry = mCursors[name];
    if (bytes.GetSize() > 0) {
        bytes.Seek(0, cDataStream::kSeekBegin);
        entry.cursor.Assign(new cWin32Cursor(bytes));
    }
    entry.speed = speed;
    entry.animation = animation;
}

bool cCursor::SetCursor(cNameId name)
{
    if (!IsCursorAvailable())
        return false;
    auto found = mCursors.find(name);
    if (found == mCursors.end()) {
        CF_LOG_INFO("Cursor '%s' missing\n", name.GetString().c_str());
        return false;
    }
    if (mCurrent)
        Hide(mCurrent->object);
    mCurrent = &found->second;
    if (mSystemCursor) {
        if (mCurrent->cursor)
            mCurrent->cursor->Apply();
    } else if (cSceneObject* object = mCurrent->object) {
        cControllerList& controllers = object->GetControllers();
        // speed is passed as the animation's duration in seconds: 2 makes it last two seconds. It
        // is set before Play so that the clip starts with it.
        controllers.SetDuration(mCurrent->animation, mCurrent->speed);
        controllers.Play(mCurrent->animation);
        if (!object->IsVisible())
            object->SetVisible(true);
        if (mRoot)
            mRoot->SetEnabled(object->IsEnabled());
    }
    // Puts the remembered visibility back: the object was just shown even if the cursor is hidden.
    SetVisible(mVisible);
    return true;
}

bool cCursor::SetVisible(bool visible)
{
    const bool before = mVisible;
    if (!IsCursorAvailable())
        return before;
    mVisible = visible;
    if (mCurrent && mCurrent->object && !mSystemCursor)
        mCurrent->object->SetVisible(visible);
    SetUseSystemCursor(mSystemCursor);
    return before;
}

void cCursor::SetUseSystemCursor(bool on)
{
    mSystemCursor = on;
    // Only one of the two may show: the object is hidden here, the Windows cursor at the end of
    // the other path.
    if (on) {
        ShowSystemCursor(mVisible);
        if (mCurrent) {
            Hide(mCurrent->object);
            if (mCurrent->cursor)
                mCurrent->cursor->Apply();
        }
        return;
    }
    if (mCurrent && mCurrent->object)
        mCurrent->object->SetVisible(mVisible);
    ShowSystemCursor(false);
}

void cCursor::SetEnabled(bool enabled)
{
    if (mCurrent && mCurrent->object)
        mCurrent->object->SetEnabled(enabled);
    if (mRoot)
        mRoot->SetEnabled(enabled);
}

void cCursor::OnRootDeleted(cCursorObject* root)
{
    // A root that is no longer the current one must not clear the new entries.
    if (root != mRoot)
        return;
    mRoot = nullptr;
    // The entries stay, so their cursors and settings survive for the next Load.
    for (auto& [name, entry] : mCursors)
        entry.object = nullptr;
}

void HookCursorSettings(cConfigHooks& hooks)
{
    // The instance is looked up at each call, so the hooks hold no pointer to it.
    hooks.getSystemCursor = [] { return cCursor::GetInstance()->GetUseSystemCursor(); };
    hooks.setSystemCursor = [](bool on) { cCursor::GetInstance()->SetUseSystemCursor(on); };
}
