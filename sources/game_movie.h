#pragma once
// The game's movie window: built once under the camera, shown over the
// current location while a movie plays, hidden when it ends or the player
// skips it. The scene tree owns the window; this keeps track of it.

#include "basic/source/critical_section.h"

#include <string>

class cGameLocation;
class cSceneObject;
class cWindow;

class cGameMovie {
public:
    cGameMovie() = default;
    ~cGameMovie();
    cGameMovie(const cGameMovie&) = delete;
    cGameMovie& operator=(const cGameMovie&) = delete;

    // Builds the window under the camera from the description "movie_player".
    void Build(cSceneObject* camera);
    // The window, or null once the tree deleted it.
    cWindow* GetWindow() const { return mWindow; }
    bool IsShown() const;

    // Starts the movie unless one shows already; the location's ambient
    // sounds stop with the rest.
    void Play(const std::string& name, cGameLocation* location);
    // Keeps the location hidden while the movie plays; true on the frame the
    // movie ended (played out, or skipped by Escape or a click on "skip"),
    // once the window is hidden and the location shown again.
    bool Update(cGameLocation* location);

private:
    bool IsOver();
    void OnWindowDeleted(cSceneObject* window);

    cCriticalSection mLock;     // the end check against Play
    cWindow* mWindow = nullptr; // owned by the scene tree
    cSceneObject* mSkipObject = nullptr;
    // A press seen while the movie is shown: only its release skips it, not
    // that of the click that started the movie.
    bool mJustShown = false;
    bool mPressed = false;
};
