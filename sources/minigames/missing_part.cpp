/*
 * Finds the parts a minigame needs and reports those that are absent or of the wrong kind. The
 * lookups return null after logging, so the caller must check the pointer before using it. The log
 * functions and the message box are separate steps, which lets a caller combine them without
 * logging one part twice.
 */
#include "sources/minigames/missing_part.h"

#include "basic/source/win32/log.h"
#include "game_scene/source/scene_object.h"
#include "platform/shell/message_box.h"

void LogMissingPart(const cSceneObject& minigame, const std::string& name)
{
    // The minigame's type name is also its description's resource name,
    // which the author finds in the content as <resource name="...">.
    const std::string& type = minigame.GetName().GetString();
    CF_LOG_ERROR("%s: its scene description (resource \"%s\") has no object '%s'; the minigame leaves it out\n",
                 type.c_str(), type.c_str(), name.c_str());
}

void LogWrongKind(const cSceneObject& minigame, const std::string& name, const char* kind)
{
    // The kind follows "is no" in the text, so pass a bare noun: "linerender" reads "is no
    // linerender".
    const std::string& type = minigame.GetName().GetString();
    CF_LOG_ERROR("%s: in its scene description (resource \"%s\") '%s' is no %s; the minigame leaves it out\n",
                 type.c_str(), type.c_str(), name.c_str(), kind);
}

cSceneObject* FindNeededChild(cSceneObject& minigame, const std::string& name)
{
    cSceneObject* child = minigame.FindChild(name.c_str());
    if (!child)
        LogMissingPart(minigame, name);
    return child;
}

// The log gets the whole path and does not tell which step of it failed.
cSceneObject* FindNeededPath(cSceneObject& minigame, const std::string& path)
{
    cSceneObject* object = minigame.FindByPath(path.c_str());
    if (!object)
        LogMissingPart(minigame, path);
    return object;
}

// Logs as information, not as an error like LogMissingPart, and takes the text ready made.
void ReportMissingPart(const std::string& caption, const std::string& text)
{
    CF_LOG_INFO("%s\n", text.c_str());
    ShowMissingPart(caption, text);
}

void ShowMissingPart(const std::string& caption, const std::string& text)
{
    platform::ShowMessageBox(platform::MessageBoxIcon::kWarning, caption, text);
}

cSceneObject* FindRequiredChild(cSceneObject& minigame, const std::string& name)
{
    cSceneObject* child = FindNeededChild(minigame, name);
    // FindNeededChild has logged the part already, so only the box is shown here. For "color1" in
    // "mg_picture" it reads "mg_picture: no object color1".
    if (!child)
        ShowMissingPart("Message", minigame.GetName().GetString() + ": no object " + name);
    return child;
}
