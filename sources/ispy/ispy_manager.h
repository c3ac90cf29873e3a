#pragma once
// The hidden-object search of the current location. The progress store
// lists what is still to be found (ispyTargets by object name, itemTargets
// by marker); the search turns those names into objects of the location
// (or of its innermost open zoom), shows their descriptions with counts on
// the interface's panel, decides which target a press finds, plays the
// found effects and, when nothing is left, raises "onIspyComplete". A
// target whose model did not load and that has nothing else to press is
// taken off the list, so a broken picture cannot hold the search open.
// The in-game interface owns the one search. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class cGameLocation;
class cSceneObject;

class cIspyManager {
public:
    // Builds the hint and found effects under the interface and finds the
    // panel lines "ispy_text_1", "ispy_text_2", ... of its "ispy_panel".
    explicit cIspyManager(cSceneObject* gameInterface);
    ~cIspyManager();
    cIspyManager(const cIspyManager&) = delete;
    cIspyManager& operator=(const cIspyManager&) = delete;

    void Update(float dt);
    // A press in that location with its picked object (may be null); true
    // when this press found a target, which then replaces the picked
    // object. A zoom hears of the find through its "onItemFound".
    bool OnClick(cGameLocation& location, cSceneObject*& picked);
    // Removes the target with its effects.
    void MarkFound(cSceneObject* target);
    // Places the hint effect on a remaining target; false when none is left.
    bool Hint();
    // Delivers a finished search: "onIspyComplete", panel cleared.
    void Complete();
    void ClearPanel();
    void RefreshPanel();
    // The location is going: every target below it is dropped, so neither a
    // press, the cheat key nor a hint can reach a deleted object.
    void ForgetTargets(cGameLocation* location);

    bool IsCompletionPending() const { return mCompletionPending; }
    bool HasTargets() const { return !mTargets.empty(); }
    const std::vector<cSceneObject*>& GetTargets() const { return mTargets; }
    const std::map<std::u16string, int32_t>& GetDescriptions() const { return mDescriptions; }
    const std::vector<cSceneObject*>& GetPanelLines() const { return mPanelLines; }
    cSceneObject* GetHintEffect() const { return mHintEffect; }
    cSceneObject* GetFoundEffect() const { return mFoundEffect; }
    float GetDiaryTimer() const { return mDiaryTimer; }

private:
    void Rebuild();
    // Which description each line shows: the lines without one take the
    // descriptions no line shows, in key order; then lines whose targets
    // are all found give way to descriptions still to be found.
    void AssignLines();
    // The line showing a description, or -1.
    int32_t LineOf(const std::u16string& description) const;
    void AddTarget(cSceneObject* object, const std::u16string& description);

    std::vector<cSceneObject*> mPanelLines; // owned by the interface's tree
    std::vector<cSceneObject*> mTargets;    // null for a name the scene lacks
    cSceneObject* mHintEffect = nullptr;
    cSceneObject* mFoundEffect = nullptr;
    std::map<cSceneObject*, std::string> mItemNames;
    std::map<cSceneObject*, std::string> mIspyNames;
    // The description each target was counted under at the last rebuild.
    std::map<cSceneObject*, std::u16string> mCountedUnder;
    std::map<std::u16string, int32_t> mDescriptions;
    // The description each panel line shows (none for an empty line). A
    // line keeps its description until every target of it is found and a
    // description no line shows yet is waiting; then it takes that one up.
    std::vector<std::optional<std::u16string>> mLineDescriptions;
    cSceneObject* mInterface;
    bool mCompletionPending = false;
    float mDiaryTimer = -1.0f;
};
