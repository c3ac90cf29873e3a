#pragma once
// Points the locations' and the game's search hooks at the one search: the
// one the in-game interface owns, which it builds through the factory
// installed here. Once at start-up, before the first location.

#include <functional>

class cIspySearch;

void InstallIspySeams();

// The hooks reach the search that `current` gives (null: none); the
// installer gives the interface's.
void PointIspySeamsAt(std::function<cIspySearch*()> current);

// Delivers a finished search whose completion is still pending (leaving
// for the main menu, end of the run).
void DeliverPendingSearch();
