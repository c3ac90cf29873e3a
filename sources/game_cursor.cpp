#include "sources/game_cursor.h"

namespace {

std::string s_cursorName; // main thread only

} // namespace

const std::string& GetGameCursorName()
{
    return s_cursorName;
}

void SetGameCursorName(const std::string& name)
{
    s_cursorName = name;
}

void UseDrawnCursor() {}

void ShowDrawnCursor() {}

void SelectCursor(const std::string&) {}
