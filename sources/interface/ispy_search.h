#pragma once
// What the in-game interface asks of the hidden-object search it owns. The
// search registers its factory at start-up; without one the interface runs
// without a search panel and every call below is skipped.

#include <memory>

class cGameInterface;
class cGameLocation;
class cSceneObject;

class cIspySearch {
public:
    virtual ~cIspySearch() = default;
    // The panel closes and the search forgets its targets.
    virtual void ClearPanel() = 0;
    virtual void Update(float dt) = 0;
    // Shows the hint effect at the first remaining target; false when none
    // is left.
    virtual bool Hint() = 0;
    virtual bool HasTargets() const = 0;
    // True when the search took the press on the picked object (may be
    // null); a found target then replaces the picked object.
    virtual bool OnClick(cSceneObject*& picked) = 0;
    // The last target was found and its event has not run yet.
    virtual bool IsCompletionPending() const = 0;
    virtual void Complete() = 0;
    // The object that marks a hint target (a child of the interface), or null.
    virtual cSceneObject* GetHintEffect() const = 0;
    // The location is going: no target may point into it any longer.
    virtual void ForgetTargets(cGameLocation* location) = 0;
};

using IspySearchFactory = std::unique_ptr<cIspySearch> (*)(cGameInterface& owner);

// Set once at start-up by the search; null removes it.
void SetIspySearchFactory(IspySearchFactory factory);
IspySearchFactory GetIspySearchFactory();
