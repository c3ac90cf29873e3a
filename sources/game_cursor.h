#pragma once
// The game's cursor: the name of the drawn cursor the game shows when no
// window asks for another, and the cursor service calls the start-up makes.

#include <string>

const std::string& GetGameCursorName();
void SetGameCursorName(const std::string& name);

// The drawn cursor instead of the system one.
void UseDrawnCursor();
void ShowDrawnCursor();
// Selects the drawn cursor of that name; an unknown name keeps the old one.
void SelectCursor(const std::string& name);
