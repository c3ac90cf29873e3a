#pragma once
// The engine's profile screen: the players' profiles in fixed rows (the
// children "user_text_0", "user_text_1", ... of the part marked "profile"),
// with buttons to choose, create ("create"), rename ("edit") and delete
// ("delete") a profile and to close the screen ("ok"), and the questions
// and reports that go with them through the message boxes. Raises
// "on_create_new" after it made a profile and "on_select" after a row was
// chosen or the name prompt opened, each with the window. Built from the
// scene description of its own name. Main thread only.

#include <string>
#include <vector>

#include "game_scene/source/window.h"

class cProfileWindow : public cModalWindow {
public:
    cProfileWindow(cNameId name, cSceneObject* parent);
    ~cProfileWindow() override;

    // Shows, then refreshes the rows.
    void Show() override;

    // Rows from the profile manager in name order: shown name, the profile
    // it stands for, the current one marked; the rest empty and disabled.
    // Create is enabled while a row is free.
    void RefreshList();
    // The name prompt; its cancel on a first start makes the default player.
    void OpenCreatePrompt();
    // Reports damaged save data; a profile whose data was reset is deleted,
    // unless its damaged file could not be copied aside.
    // A damaged profile list alone deletes nothing: its players were
    // rebuilt from their slot files.
    void ShowCorrupted();
    // The list of players was damaged and rebuilt from the slot files: no
    // player was removed, but names may have been lost.
    void ShowListRebuilt();

    virtual void OnRowClicked(cSceneObject* row);
    virtual void OnCreateAccepted(cSceneObject* sender);
    virtual void OnCreateClosed(cSceneObject* sender);
    // A button asks first; the answer of the question (null) does it.
    virtual void OnDelete(cSceneObject* sender);
    virtual void OnRename(cSceneObject* sender);

    const std::vector<cSceneObject*>& GetRows() const { return mRows; }
    cSceneObject* GetCreateButton() const { return mCreate; }

private:
    // The prompt again while no profile exists, so a first one is always
    // asked for.
    void ReportRefusedName(const std::u16string& title, const std::u16string& message);

    std::vector<cSceneObject*> mRows;
    cSceneObject* mCreate = nullptr;
};
