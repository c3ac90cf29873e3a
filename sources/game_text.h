#pragma once
// The game's text and cursor helpers: a text of the table in the
// interface's "gametext" line, the fades of single objects, the game
// cursor switches and the UTF-8 conversion of game texts.

#include <cstddef>
#include <string>

class cSceneObject;

// Places (section, group, key) plus the suffix in the in-game interface's
// "gametext" line; false when there is no such line.
bool ShowGameText(const std::string& section, const std::string& group, const std::string& key,
                  const std::string& suffix);
// Fades the object out (hide) or in over 0.3 s through the interface, or
// switches it at once without one.
void FadeObject(cSceneObject* object, bool hide);
// Only from "cursor" or "active"; true when the cursor changed.
bool SetGameCursor(const std::string& name);
// Back to "cursor"; true when the cursor changed.
bool ResetGameCursor();

// Decodes one sequence of at most `available` bytes into one 16-bit unit and
// returns the bytes used. An invalid lead byte gives U+FFFD and 0; a
// sequence the end cuts short gives U+FFFD and the bytes that were left.
size_t DecodeUtf8Char(const char* bytes, size_t available, char16_t& unit);
// Stops at a zero byte and right after an invalid lead byte.
std::u16string GameUtf8ToWide(const std::string& text);
