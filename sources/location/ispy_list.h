#pragma once
// The hidden-object candidates of a location: the descendants with a text
// property "ispy" (their weight), grouped by the word the player sees, so
// that objects showing the same word count as one target.

#include <list>
#include <string>
#include <vector>

class cSceneObject;

struct cIspyGroup {
    std::u16string text;                   // the word shown ("ispy" / "ispy" / object name)
    int weight = 0;                        // the largest weight of its candidates
    std::vector<cSceneObject*> candidates; // depth first, children in order
};

// Groups in ascending weight; equal weights keep the order of first sight.
std::vector<cIspyGroup> CollectIspyGroups(cSceneObject* root);

// Takes up to count groups at random (the heaviest last) and appends the
// names of their candidates to the targets, enabling each. A group with a
// name already listed does not count. True when a name was appended.
bool GenerateIspyTargets(cSceneObject* root, int count, std::list<std::string>& targets);

// Shows every candidate again; the targets are left alone.
void ShowIspyCandidates(cSceneObject* root);
