#pragma once
// A part a minigame needs and its scene description lacks. The lookups the
// minigames make while they are built go through here, so an author who
// misspelt a name reads it in the log when the minigame starts, rather than
// meeting a game only skip can end. Some minigames also tell it in a message
// box; the minigame then leaves that part out.

#include <string>

class cSceneObject;

// Logs "<minigame>: its scene description (resource "<minigame>") has no
// object '<name>'", the minigame being the window of its type name.
void LogMissingPart(const cSceneObject& minigame, const std::string& name);

// Logs a part that is there but of another kind than the code draws with
// ("linerender"): the minigame leaves it out as if it were missing.
void LogWrongKind(const cSceneObject& minigame, const std::string& name, const char* kind);

// The direct child of that name, or null after LogMissingPart.
cSceneObject* FindNeededChild(cSceneObject& minigame, const std::string& name);
// The object at the path below the minigame ("group\\figure1"), or null
// after LogMissingPart with the path.
cSceneObject* FindNeededPath(cSceneObject& minigame, const std::string& path);

// Shows the message (UTF-8) with the caption, and logs it.
void ReportMissingPart(const std::string& caption, const std::string& text);
// The message box alone, for a part LogMissingPart has named already.
void ShowMissingPart(const std::string& caption, const std::string& text);

// FindNeededChild; a missing part also shows "<minigame>: no object <name>"
// with the caption "Message".
cSceneObject* FindRequiredChild(cSceneObject& minigame, const std::string& name);
