/*
 * Sets the desktop platform on the shared application object, then has it make the main window,
 * named after the command: "show" gives "cftool_show". Placing it is left to the caller.
 */
#include "tools/cftool/tool_window.h"

#include <cstdio>
#include <string>

#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/win32_data.h"
#include "platform/bundle/platform_bundle.h"

namespace cftool {

bool OpenToolWindow(const char* command)
{
    cWin32Data* app = cWin32Data::GetInstance();
    app->SetPlatform(platform::CreateDesktopPlatform());
    if (!app->CreateMainWindow(cStartupInfo{}, std::string("cftool_") + command, false)) {
        std::fprintf(stderr, "cftool %s: no window\n", command);
        return false;
    }
    return true;
}

} // namespace cftool
