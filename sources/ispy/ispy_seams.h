#pragma once
// Points the locations' and the game's search hooks at the one search: the
// one the in-game interface owns, which it builds through the factory
// installed here. Once at start-up, before the first location.

class cIspySearch;

void InstallIspySeams();

// The hooks reach the search that `current` gives (null: none); the
// installer gives the interface's. A plain function: the hooks may still be
// called while the process's statics go.
using IspySearchLookup = cIspySearch* (*)();
void PointIspySeamsAt(IspySearchLookup current);

// Delivers a finished search whose completion is still pending (leaving
// for the main menu, end of the run).
void DeliverPendingSearch();
