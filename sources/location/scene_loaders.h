#pragma once
// The game's background builders: each builds one object on its own worker
// thread, hands it to the scene through the deferred parent change, and on
// the main thread calls its completion and shows the object. The scene
// owns each loader and deletes it after that hand-over. A build works on a
// copy of the progress store taken when the loader is made; what it changed
// goes into the store at the hand-over, where a location built becomes the
// current one.

#include "basic/source/functor.h"
#include "basic/source/name_table.h"
#include "game_scene/source/scene_loader_base.h"
#include "sources/game_progress.h"

#include <memory>

class cSceneObject;
class cWindow;

class cGameSceneLoader : public cSceneLoaderBase {
public:
    // The loading flag is set (and the indicator shown when asked); the
    // kind's constructor starts the thread.
    cGameSceneLoader(cNameId name, cSceneObject* parent, const cFunctorRef& completion, bool showIndicator);
    ~cGameSceneLoader() override;

    // Worker thread, once: build, then queue the parent change.
    bool Step() override;
    // The thread did not start: the load ends at the next scene update with
    // no object, as a failed build does.
    void Abandon();

    cNameId GetSceneName() const { return mName; }

protected:
    // Worker thread: the object of the loader's kind, or null.
    virtual cWindow* Build() = 0;

private:
    void QueueHandOver();
    // Main thread, from the scene's update.
    void HandOver(cSceneObject* object);

    cNameId mName;
    cSceneObject* mParent;
    cWindow* mBuilt = nullptr;
    cFunctorRef mCompletion;
    cProgressStage mStage;
};

// One loader class per kind of object. The thread starts at the end of the
// constructor, when the object is whole, and the destructor waits for it.
template <class Kind>
class cSceneLoaderOf final : public cGameSceneLoader {
public:
    cSceneLoaderOf(cNameId name, cSceneObject* parent, const cFunctorRef& completion, bool showIndicator)
        : cGameSceneLoader(name, parent, completion, showIndicator)
    {
        if (!Start())
            Abandon();
    }
    ~cSceneLoaderOf() override { Stop(); }

private:
    cWindow* Build() override { return Kind::Build(GetSceneName()); }
};

struct cLocationKind {
    static cWindow* Build(cNameId name);
};
struct cMainMenuKind {
    static cWindow* Build(cNameId name);
};
struct cGameMenuKind {
    static cWindow* Build(cNameId name);
};
struct cDiaryKind {
    static cWindow* Build(cNameId name);
};
struct cComicsKind {
    static cWindow* Build(cNameId name);
};
struct cClickCloseKind {
    static cWindow* Build(cNameId name);
};

// Hands a started loader to the scene, which deletes it after its
// hand-over. Main thread.
void AdoptSceneLoader(std::unique_ptr<cGameSceneLoader> loader);

// Starts a loader of that kind, owned by the scene.
template <class Loader>
void StartSceneLoader(cNameId name, cSceneObject* parent, const cFunctorRef& completion, bool showIndicator)
{
    AdoptSceneLoader(std::make_unique<Loader>(name, parent, completion, showIndicator));
}

// A cGameLocation without parent location.
using cLocationLoader = cSceneLoaderOf<cLocationKind>;
// The difficulty menu, the game menu, the diary and the comics windows.
using cMainMenuLoader = cSceneLoaderOf<cMainMenuKind>;
using cGameMenuLoader = cSceneLoaderOf<cGameMenuKind>;
using cDiaryLoader = cSceneLoaderOf<cDiaryKind>;
using cComicsLoader = cSceneLoaderOf<cComicsKind>;
// One comic page.
using cClickCloseLoader = cSceneLoaderOf<cClickCloseKind>;
