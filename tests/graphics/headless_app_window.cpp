/*
 * Builds a simulated desktop from the spec and hands a window on it, with a scripted event source,
 * to the cWin32Data singleton, whose window the two queries then read, so attach first.
 */
#include "tests/graphics/headless_app_window.h"

#include "basic/source/win32/win32_data.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"

void AttachHeadlessAppWindow(const HeadlessDesktopSpec& spec)
{
    platform::HeadlessDesktop desktop;
    desktop.desktop = platform::Rect{0, 0, spec.width, spec.height};
    desktop.workArea = platform::Rect{0, 0, spec.workWidth, spec.workHeight};
    desktop.modes = {{spec.width, spec.height, 32, 60}, {1024, 768, 32, 60}};
    // The desktop itself is monitor 0; further ones line up to its right, so at width 1920 monitor
    // 2 starts at x = 3840.
    for (int i = 1; i < spec.monitors; ++i) {
        platform::MonitorInfo m;
        m.index = i;
        m.bounds = platform::Rect::FromSize(spec.width * i, 0, spec.width, spec.height);
        m.workArea = m.bounds;
        desktop.extraMonitors.push_back(m);
    }
    cWin32Data::GetInstance()->AttachWindow(std::make_unique<platform::HeadlessWindow>(platform::WindowDesc{}, desktop),
                                            std::make_unique<platform::ScriptedEventSource>());
}

// Both pointers are written unconditionally, so neither may be null.
void GetHeadlessClientSize(int32_t* width, int32_t* height)
{
    const platform::Rect r = cWin32Data::GetInstance()->GetWindow()->ClientRect();
    *width = r.Width();
    *height = r.Height();
}

bool IsHeadlessWindowFullScreen()
{
    return cWin32Data::GetInstance()->GetWindow()->IsFullScreen();
}
