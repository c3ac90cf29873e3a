#pragma once

#include "basic/source/name_table.h"
#include "basic/source/singleton.h"
#include "game_scene/source/win32_cursor.h"

#include <map>

class cCursorObject;
class cSceneObject;
struct cConfigHooks;

// Cursor files (.ani, .cur) become raw-data resources.
void RegisterCursorKind();

// One named cursor: its drawn object under the cursor root, its system
// cursor, and the clip its object plays while it is current.
struct cCursorEntry {
    cSceneObject* object = nullptr; // owned by the scene tree
    cCursorHandle cursor;
    cNameId animation;
    float speed = 0.0f; // the clip's play time in seconds
};

// The mouse cursor: drawn by a set of scene objects that hang under the
// scene's camera and follow the mouse, or shown as a system cursor. Holds
// the cursors by name, selects one, shows and hides it and switches between
// the two forms. Main thread only.
class cCursor : public cSingleton<cCursor> {
public:
    // Registers the cursor files' kind.
    cCursor();
    // Releases the system cursors; the drawn objects stay with the tree.
    ~cCursor() override;
    const char* GetName() const override { return "cCursor"; }

    // Builds the drawn cursors from a scene description: each top-level
    // object becomes the drawn form of the cursor of its name, hidden. The
    // cursors of the names the description has keep their system cursor
    // and clip; the others are dropped, and no cursor is current afterwards.
    // A name with no description changes nothing.
    void Load(cNameId sceneName);
    // Adds or updates a cursor; its system cursor comes from the raw-data
    // resource of that name (none when it has no bytes).
    void AddCursor(cNameId name, cNameId animation, cNameId fileResource, float speed);
    // False (and an info entry) for a name without a cursor, which keeps
    // the one selected.
    bool SetCursor(cNameId name);
    // Returns the visibility before the call.
    bool SetVisible(bool visible);
    void SetUseSystemCursor(bool on);
    void SetEnabled(bool enabled);
    void Update(float) {}

    bool IsVisible() const { return mVisible; }
    bool GetUseSystemCursor() const { return mSystemCursor; }
    cCursorObject* GetRoot() const { return mRoot; }
    const cCursorEntry* GetCurrent() const { return mCurrent; }
    const cCursorEntry* Find(cNameId name) const;

    // The root's destructor: nothing of its subtree may be used after it.
    void OnRootDeleted(cCursorObject* root);

private:
    static void Hide(cSceneObject* object);

    cCursorObject* mRoot = nullptr;
    std::map<cNameId, cCursorEntry> mCursors;
    cCursorEntry* mCurrent = nullptr; // an entry of mCursors, or null
    bool mVisible = true;
    bool mSystemCursor = true;
};

// Binds the settings' "system_cursor" to the cursor service.
void HookCursorSettings(cConfigHooks& hooks);
