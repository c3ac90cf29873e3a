#pragma once
// The game's link to one of its windows: shows the window when it exists,
// or builds it (through a loader, or at once for the in-game interface) and
// shows it when it is ready. The window tells the link when the scene
// deletes it, so the next Show builds a fresh one. Main thread.

#include "basic/source/functor.h"
#include "basic/source/name_table.h"

#include <string>

class cSceneObject;
class cWindow;

class cSceneObjectLink {
public:
    enum class Kind { kMainMenu, kGameMenu, kDiary, kComics, kInterface, kClickClose };

    explicit cSceneObjectLink(Kind kind);
    // Deletes a window that is still alive, without letting it call back.
    ~cSceneObjectLink() { DeleteWindow(); }
    cSceneObjectLink(const cSceneObjectLink&) = delete;
    cSceneObjectLink& operator=(const cSceneObjectLink&) = delete;

    // Set by the game: the description's name, the parent, the indicator.
    void Setup(cNameId name, cSceneObject* parent, bool showIndicator);
    // The same with the name as text.
    void Set(const std::string& name, cSceneObject* parent, bool showIndicator);
    // Called with the window once, when it has been built.
    void SetBuiltHandler(const cFunctorRef& handler) { mBuiltHandler = handler; }
    // Called with the window every time the link shows it.
    void SetShownHandler(const cFunctorRef& handler) { mShownHandler = handler; }

    void Show();
    // The completion a loader calls with the built window.
    void OnWindowBuilt(cSceneObject* window);
    // The window's "on_delete": forget it.
    void OnObjectDeleted(cSceneObject* window);

    // Deletes the window now (it does not call back) and forgets it.
    void DeleteWindow();
    // The window exists and its visible flag is set.
    bool IsVisible() const;
    cWindow* GetWindow() const { return mWindow; }
    Kind GetKind() const { return mKind; }
    cNameId GetName() const { return mName; }

private:
    Kind mKind;
    cNameId mName;
    cSceneObject* mParent = nullptr;
    bool mShowIndicator = false;
    cWindow* mWindow = nullptr;
    cFunctorRef mDeleteHandler;
    cFunctorRef mBuiltHandler;
    cFunctorRef mShownHandler;
};
