#pragma once
// A part a minigame needs and its scene description lacks: the message box
// tells the content's author once, at construction; the minigame then
// leaves that part out.

#include <string>

class cSceneObject;

// Shows the message (UTF-8) with the caption, and logs it.
void ReportMissingPart(const std::string& caption, const std::string& text);

// The direct child of that name; when there is none, reports
// "<minigame>: no object <name>" with the caption "Message" and gives null.
cSceneObject* FindRequiredChild(cSceneObject& minigame, const std::string& name);
