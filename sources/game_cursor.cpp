/*
 * Stores the game's cursor name apart from the cursor service: setting the name selects nothing,
 * so a caller that wants the picture changed also calls SelectCursor.
 */
#include "sources/game_cursor.h"

#include "game_scene/source/cursor.h"

namespace {

std::string gCursorName; // main thread only

} // namespace

const std::string& GetGameCursorName()
{
    return gCursorName;
}

void SetGameCursorName(const std::string& name)
{
    gCursorName = name;
}

void UseDrawnCursor()
{
    cCursor::GetInstance()->SetUseSystemCursor(false);
}

void ShowDrawnCursor()
{
    cCursor::GetInstance()->SetVisible(true);
}

void SelectCursor(const std::string& name)
{
    cCursor::GetInstance()->SetCursor(cNameId(name));
}
