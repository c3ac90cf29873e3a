#include "sources/minigames/missing_part.h"

#include "basic/source/win32/log.h"
#include "game_scene/source/scene_object.h"
#include "platform/shell/message_box.h"

void ReportMissingPart(const std::string& caption, const std::string& text)
{
    CF_LOG_INFO("%s\n", text.c_str());
    platform::ShowMessageBox(platform::MessageBoxIcon::kWarning, caption, text);
}

cSceneObject* FindRequiredChild(cSceneObject& minigame, const std::string& name)
{
    cSceneObject* child = minigame.FindChild(name.c_str());
    if (!child)
        ReportMissingPart("Message", minigame.GetName().GetString() + ": no object " + name);
    return child;
}
