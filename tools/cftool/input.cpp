// cftool input: a window that prints what the input service reports.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "basic/source/win32/app_interface.h"
#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/system_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/input/key_codes.h"
#include "tools/cftool/command.h"
#include "tools/cftool/tool_window.h"

namespace {

// UTF-16 units as UTF-8, control characters as \xNN.
std::string Printable(const std::u16string& text)
{
    // Quotes and backslashes are escaped too, so the quoted text in the output has a clear end. A
    // tab becomes \x09, U+00E9 the bytes C3 A9 and U+20AC the bytes E2 82 AC.
    std::string out;
    for (char16_t c : text) {
        if (c < 0x20 || c == u'"' || c == u'\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(c));
            out += buf;
        } else if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Driven by the application loop: Update prints what changed and decides whether to go on, while
// Idle and Update share PrintFocus.
class cInputPrinter : public cAppInterface {
public:
    explicit cInputPrinter(double seconds) : mLimit(seconds) {}

    bool Update(float seconds) override
    {
        cWin32Input* input = cWin32Input::GetInstance();
        // Must come first, as the key and text queries below read the state it refreshes.
        input->Update(seconds);
        PrintFocus();
        for (uint32_t device = 0; device < input->GetDeviceCount(); ++device) {
            for (uint32_t key = 0; key < 256; ++key) {
                // The device number sits above the low eight bits: key 0x1C of device 1 is 0x11C.
                const uint32_t code = (device << 8) | key;
                // A double click is reported as a single event, without a release line.
                if (code == kInputMouseDoubleClick) {
                    if (input->IsKeyPressed(code))
                        std::printf("double click\n");
                    continue;
                }
                if (input->IsKeyPressed(code))
                    std::printf("press 0x%03X\n", code);
                if (input->IsKeyReleased(code))
                    std::printf("release 0x%03X\n", code);
            }
        }
        // Typed text is the text of the keys held: printed when it changes.
        std::u16string text;
        input->GetText(text);
        if (text != mLastText && !text.empty())
            std::printf("text \"%s\"\n", Printable(text).c_str());
        // Stored even when empty, so that typing "a", letting go and typing "a" again prints it
        // twice.
        mLastText = text;
        std::fflush(stdout);

        mElapsed += seconds;
        const bool escape = input->IsKeyPressed(platform::key::kEscape);
        // A limit of 0 means no time limit. The Escape press has already been printed by the loop
        // above when it ends the run.
        return !escape && (mLimit <= 0.0 || mElapsed < mLimit);
    }
    void Idle(float) override { PrintFocus(); }
    // Nothing is drawn; the sleep keeps the loop from taking a whole processor core.
    void Render() override { SleepMs(10); }

private:
    void PrintFocus()
    {
        // Having no window counts as having no focus. Only changes are printed, so calling this
        // from two places repeats nothing, and a start without focus prints no line.
        const platform::Window* window = cWin32Data::GetInstance()->GetWindow();
        const bool focus = window && window->HasInputFocus();
        if (focus != mFocus) {
            std::printf("focus %s\n", focus ? "on" : "off");
            std::fflush(stdout);
            mFocus = focus;
        }
    }

    double mLimit;
    double mElapsed = 0.0;
    bool mFocus = false;
    std::u16string mLastText;
};

int RunInput(int argc, char** argv)
{
    double seconds = 0.0;
    // Zero passes the range check but is refused separately, because inside the printer it stands
    // for no limit, which is what leaving SECONDS out gives.
    if (argc > 1 || (argc == 1 && (!cftool::ParseNumber(argv[0], 0.0, 86400.0, seconds) || seconds <= 0.0))) {
        std::fprintf(stderr, "usage: cftool input [SECONDS]\n");
        return 2;
    }
    // Set before anything is printed, as setvbuf requires. Lines then reach a pipe as they are
    // completed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    cWin32Data* app = cWin32Data::GetInstance();
    if (!cftool::OpenToolWindow("input"))
        return 1;
    app->SetTitle("cftool input");
    app->SetMode(0, 0, 640, 480, false);
    if (!cWin32Input::GetInstance()->Initialize()) {
        std::fprintf(stderr, "cftool input: no input\n");
        return 1;
    }
    // Printed once window and input are both open, so a script can wait for it before sending
    // keys.
    std::printf("ready\n");
    cInputPrinter printer(seconds);
    app->Run(&printer);
    return 0;
}

cftool::Registrar gInput{{"input", "[SECONDS]",
                          "opens a window and prints key presses, releases, double clicks and typed text (Escape ends)",
                          &RunInput}};

} // namespace
