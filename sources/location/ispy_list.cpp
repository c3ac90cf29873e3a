/*
 * Turns the objects below a root into search targets. A depth-first walk gathers the weighted
 * objects, which are merged into groups by their displayed text and sorted by weight. Target
 * generation draws from those groups and enables what it draws, while showing the candidates only
 * changes their visibility. Groups are rebuilt on each call, so nothing is kept here between
 * calls.
 */
#include "sources/location/ispy_list.h"

#include "basic/source/random.h"
#include "basic/source/text_manager.h"
#include "game_scene/source/scene_object.h"

#include <algorithm>
#include <cstdlib>

namespace {

void CollectCandidates(cSceneObject* object, std::vector<std::pair<cSceneObject*, int>>& out)
{
    static const cNameId ispy("ispy");
    for (cSceneObject* child : object->GetChildList().GetChildren()) {
        const std::string weight = child->GetProperties().GetString(ispy);
        // Any non-empty value makes a candidate; one that isn't a number weighs 0.
        if (!weight.empty())
            out.emplace_back(child, std::atoi(weight.c_str()));
        CollectCandidates(child, out);
    }
}

} // namespace

std::vector<cIspyGroup> CollectIspyGroups(cSceneObject* root)
{
    static const cNameId chapter("ispy");
    std::vector<std::pair<cSceneObject*, int>> candidates;
    CollectCandidates(root, candidates);

    std::vector<cIspyGroup> groups;
    cTextManager* texts = cTextManager::GetInstance();
    for (const auto& [object, weight] : candidates) {
        const std::u16string& text = texts->GetText(cTextKey(chapter, chapter, object->GetName()));
        auto it = std::find_if(groups.begin(), groups.end(), [&](const cIspyGroup& g) { return g.text == text; });
        if (it == groups.end()) {
            groups.push_back({text, weight, {}});
            // The push may have moved the storage, so the iterator is taken afresh.
            it = groups.end() - 1;
        }
        it->weight = std::max(it->weight, weight);
        it->candidates.push_back(object);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const cIspyGroup& a, const cIspyGroup& b) { return a.weight < b.weight; });
    return groups;
}

bool GenerateIspyTargets(cSceneObject* root, int count, std::list<std::string>& targets)
{
    std::vector<cIspyGroup> groups = CollectIspyGroups(root);
    bool appended = false;
    int taken = 0;
    while (taken < count && !groups.empty()) {
        // The remainder leaves out the last, heaviest group: with 4 groups it gives 0 to 2, with 2
        // always 0. A single group is handled apart, as the divisor would be 0.
        const size_t index = groups.size() == 1 ? 0 : static_cast<size_t>(GameRand()) % (groups.size() - 1);
        for (cSceneObject* candidate : groups[index].candidates) {
            candidate->SetEnabled(true);
            const std::string& name = candidate->GetName().GetString();
            if (std::find(targets.begin(), targets.end(), name) != targets.end()) {
                // Cancels the increment below, so the group uses up no part of count, though it is
                // still erased and the loop comes to an end.
                --taken;
                break;
            }
            targets.push_back(name);
            appended = true;
        }
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
        ++taken;
    }
    return appended;
}

void ShowIspyCandidates(cSceneObject* root)
{
    for (const cIspyGroup& group : CollectIspyGroups(root))
        for (cSceneObject* candidate : group.candidates)
            candidate->SetVisible(true);
}
