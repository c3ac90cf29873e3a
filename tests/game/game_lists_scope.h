#pragma once
// The resource lists a game opens, kept to one test: what was open under
// their names is set aside while the scope lives, what a game opened meanwhile
// is closed when it ends, and what was set aside is opened again. A game
// finding a list open keeps it, so without this a test's lists (empty ones
// of the working folder, or the content's) would serve the next test's game.

#include "game_scene/source/game_base.h"
#include "resource_man/source/resource_manager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace location_test {

class GameListsScope {
public:
    // The game's lists and, by their keys, any more the test opens itself.
    explicit GameListsScope(const std::vector<std::string>& more = {}) : mNames(cGameBase::ResourceListNames())
    {
        for (const std::string& list : more)
            Note(mNames, cResourceManager::ContainerKey(list));
        cResourceManager* resources = cResourceManager::Acquire();
        for (const std::string& list : mNames)
            if (resources && resources->RemoveContainer(list))
                mSetAside.push_back(list);
    }
    ~GameListsScope()
    {
        cResourceManager* resources = cResourceManager::Acquire();
        if (!resources)
            return;
        // The language pack's name follows the files of the working folder,
        // which the test may have changed.
        std::vector<std::string> names = mNames;
        for (const std::string& list : cGameBase::ResourceListNames())
            Note(names, list);
        for (const std::string& list : names)
            resources->RemoveContainer(list);
        // Reopened by name, as the game opened them, from the working folder.
        for (const std::string& list : mSetAside)
            resources->AddContainer(list);
    }
    GameListsScope(const GameListsScope&) = delete;
    GameListsScope& operator=(const GameListsScope&) = delete;

private:
    static void Note(std::vector<std::string>& names, const std::string& name)
    {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }

    std::vector<std::string> mNames;
    std::vector<std::string> mSetAside;
};

} // namespace location_test
