// cftool show: a scene description in a window, naming the object under
// the mouse whenever it changes. The window has the game's size, made
// smaller to fit the screen the way the game's window is.
#include "basic/source/win32/app_interface.h"
#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/win32_data.h"
#include "tools/cftool/command.h"
#include "tools/cftool/show_scene.h"
#include "tools/cftool/tool_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class cShowLoop : public cAppInterface {
public:
    // A limit of 0 stands for no limit.
    explicit cShowLoop(double seconds) : mLimit(seconds) {}

    bool Update(float seconds) override
    {
        const std::string under = cftool::StepShowScene(seconds);
        // mUnder starts empty while StepShowScene gives "-" for no object, so the first step
        // prints a line even when the mouse is over nothing.
        if (under != mUnder) {
            std::printf("%s\n", under.c_str());
            std::fflush(stdout);
            mUnder = under;
        }
        mElapsed += seconds;
        // The limit is tested after the step's time is added: with 2.5 seconds and steps of 1.0
        // the third step, at 3.0, is the last.
        return !cftool::IsShowEscapePressed() && (mLimit <= 0.0 || mElapsed < mLimit);
    }
    void Idle(float) override {}
    void Render() override { cftool::RenderShowScene(); }

private:
    double mLimit;
    double mElapsed = 0.0;
    std::string mUnder;
};

int RunShow(int argc, char** argv)
{
    double seconds = 0.0;
    // The arguments start after the command's name, so argv[0] is the folder or pack.
    // ParseNumber's range lets 0 through; it is refused here because cShowLoop would take it as no
    // limit.
    if (argc < 2 || argc > 3 ||
        (argc == 3 && (!cftool::ParseNumber(argv[2], 0.0, 86400.0, seconds) || seconds <= 0.0))) {
        std::fprintf(stderr, "usage: cftool show FOLDER_OR_PACK NAME [SECONDS]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    cWin32Data* app = cWin32Data::GetInstance();
    // The window comes first: StartShowScene makes the graphics device on it.
    if (!cftool::OpenToolWindow("show"))
        return 1;
    app->SetTitle("cftool show");
    app->SetMode(0, 0, cftool::kGameWidth, cftool::kGameHeight, false);
    std::string error;
    if (!cftool::StartShowScene(cftool::kGameWidth, cftool::kGameHeight, argv[0], argv[1], error)) {
        std::fprintf(stderr, "cftool show: %s\n", error.c_str());
        return 1;
    }
    std::printf("ready\n");
    cShowLoop loop(seconds);
    app->Run(&loop);
    return 0;
}

// The constructor of this static object runs before main and hands RunShow over to the command
// list.
cftool::Registrar gShow{{"show", "FOLDER_OR_PACK NAME [SECONDS]",
                         "shows scene description NAME in a window and prints the object under the mouse (Escape ends)",
                         &RunShow}};

} // namespace
