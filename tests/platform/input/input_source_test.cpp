// Device acquisition and reads: the scripted source the input-service tests
// use, and the SDL source against a real window (skipped without a display).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/sdl_input_source.h"
#include "platform/window/sdl_event_source.h"
#include "platform/window/sdl_window.h"

namespace platform {
namespace {

TEST(ScriptedInput, AcquisitionFollowsFocus)
{
    ScriptedInputSource source;
    auto keyboard = source.CreateKeyboard();
    ASSERT_TRUE(keyboard);
    uint8_t keys[256] = {};
    EXPECT_EQ(keyboard->Read(keys), InputResult::kNotAcquired);

    source.SetFocus(false);
    EXPECT_EQ(keyboard->Acquire(), InputResult::kOtherAppHasPriority);
    source.SetFocus(true);
    EXPECT_EQ(keyboard->Acquire(), InputResult::kOk);
    source.SetKey(key::kEscape, true);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kOk);
    EXPECT_EQ(keys[key::kEscape], kHeld);

    // Losing focus loses the device; reads fail until Acquire works again and
    // leave the buffer as it was.
    source.SetFocus(false);
    source.SetKey(key::kEscape, false);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kInputLost);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kNotAcquired);
    EXPECT_EQ(keys[key::kEscape], kHeld);
    source.SetFocus(true);
    EXPECT_EQ(keyboard->Acquire(), InputResult::kOk);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kOk);
    EXPECT_EQ(keys[key::kEscape], 0);
}

TEST(ScriptedInput, InjectedFailuresAndMissingDevices)
{
    ScriptedInputSource source;
    auto keyboard = source.CreateKeyboard();
    uint8_t keys[256] = {};
    source.FailKeyboardReads(2);
    ASSERT_EQ(keyboard->Acquire(), InputResult::kOk);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kInputLost);
    EXPECT_EQ(keyboard->Acquire(), InputResult::kOk);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kInputLost);
    EXPECT_EQ(keyboard->Acquire(), InputResult::kOk);
    EXPECT_EQ(keyboard->Read(keys), InputResult::kOk);
    EXPECT_EQ(source.AcquireCount(), 3);

    source.SetCreateFails(true);
    EXPECT_EQ(source.CreateKeyboard(), nullptr);
    EXPECT_EQ(source.CreateMouse(), nullptr);
}

TEST(ScriptedInput, MouseMovementIsReadOnceButtonsStay)
{
    ScriptedInputSource source;
    auto mouse = source.CreateMouse();
    source.MoveMouse(100, 100); // before acquiring: forgotten
    ASSERT_EQ(mouse->Acquire(), InputResult::kOk);
    source.MoveMouse(5, -3);
    source.TurnWheel(-2);
    source.SetButton(0, true);
    source.SetButton(3, true);
    MouseState state;
    ASSERT_EQ(mouse->Read(&state), InputResult::kOk);
    EXPECT_EQ(state.dx, 5);
    EXPECT_EQ(state.dy, -3);
    EXPECT_EQ(state.wheel, -240);
    EXPECT_EQ(state.buttons[0], kHeld);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.buttons[3], kHeld);
    ASSERT_EQ(mouse->Read(&state), InputResult::kOk);
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.wheel, 0);
    EXPECT_EQ(state.buttons[0], kHeld);

    int32_t x = 0, y = 0;
    EXPECT_TRUE(source.CursorPosition(&x, &y));
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 97);
    EXPECT_EQ(source.SwapButtons(), 0);

    source.FailMouseReads(1);
    state.dx = 77;
    EXPECT_EQ(mouse->Read(&state), InputResult::kInputLost);
    EXPECT_EQ(state.dx, 77); // left as it was
}

bool HasX11Display()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

bool Xdotool(const std::string& args)
{
    return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

template <class Pred>
bool PumpInputUntil(EventSource& events, Pred done)
{
    for (int i = 0; i < 200; ++i) {
        WindowEvent e;
        while (events.Take(&e)) {
        }
        if (done())
            return true;
        SDL_Delay(10);
    }
    return false;
}

// A real window at 100, 80 of 400 by 300 with the input focus, its source
// and a mouse acquired; the test skips without a display, xdotool or focus.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasX11Display())
            GTEST_SKIP() << "no display";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no xdotool";
        std::string error;
        mEvents = SdlEventSource::Create(&error);
        ASSERT_TRUE(mEvents) << error;
        mWindow = SdlWindow::Create(WindowDesc{}, &error);
        ASSERT_TRUE(mWindow) << error;
        mSource = std::make_unique<SdlInputSource>(*mWindow);
        mMouse = mSource->CreateMouse();
        mWindow->PlaceClient(Rect::FromSize(100, 80, 400, 300));
        mWindow->Show();
        if (!Refocus())
            GTEST_SKIP() << "the display gives the window no focus";
        ASSERT_EQ(mMouse->Acquire(), InputResult::kOk);
    }
    bool Refocus()
    {
        SDL_SetWindowInputFocus(mWindow->NativeHandle());
        return PumpInputUntil(*mEvents, [&] { return mWindow->HasInputFocus(); });
    }

    std::unique_ptr<SdlEventSource> mEvents;
    std::unique_ptr<SdlWindow> mWindow;
    std::unique_ptr<SdlInputSource> mSource;
    std::unique_ptr<MouseDevice> mMouse;
};

TEST_F(SdlInput, RealKeyboardAndMouseUnderADisplay)
{
    auto keyboard = mSource->CreateKeyboard();
    ASSERT_EQ(keyboard->Acquire(), InputResult::kOk);

    uint8_t keys[256] = {};
    ASSERT_TRUE(Xdotool("keydown shift keydown a"));
    EXPECT_TRUE(PumpInputUntil(
        *mEvents, [&] { return Succeeded(keyboard->Read(keys)) && keys[key::kA] == kHeld && keys[key::kLeftShift]; }));
    std::u16string text;
    mSource->AppendTypedText(keys, &text);
    EXPECT_EQ(text, u"A");
    ASSERT_TRUE(Xdotool("keyup a keyup shift"));
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(keyboard->Read(keys)) && keys[key::kA] == 0; }));

    // Typed faster than the reads: every key in order, with its own Shift.
    std::vector<KeyPress> presses;
    keyboard->TakePresses(&presses);
    presses.clear();
    ASSERT_TRUE(Xdotool("type --delay 1 Cleo"));
    std::u16string typed;
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] {
        keyboard->TakePresses(&presses);
        typed.clear();
        for (const KeyPress& press : presses)
            if (const char16_t c = mSource->CharacterOf(press))
                typed.push_back(c);
        return typed.size() >= 4;
    }));
    EXPECT_EQ(typed, u"Cleo");

    ASSERT_TRUE(Xdotool("mousemove 150 120"));
    int32_t x = 0, y = 0;
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return mSource->CursorPosition(&x, &y) && x == 50 && y == 40; }))
        << x << "," << y;
    MouseState state;
    ASSERT_TRUE(Xdotool("mousedown 1 click 4"));
    int32_t wheel = 0;
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] {
        if (!Succeeded(mMouse->Read(&state)))
            return false;
        wheel += state.wheel;
        return state.buttons[0] == kHeld && wheel == kWheelNotch;
    })) << wheel;
    ASSERT_TRUE(Xdotool("mouseup 1"));
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(mMouse->Read(&state)) && state.buttons[0] == 0; }));
}

// The characters of the presses taken so far, through the source.
std::u16string TypedBy(const SdlInputSource& source, const std::vector<KeyPress>& presses)
{
    std::u16string typed;
    for (const KeyPress& press : presses)
        if (const char16_t c = source.CharacterOf(press))
            typed.push_back(c);
    return typed;
}

void PushText(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void PushKeyDown(SDL_Scancode scancode, bool repeat)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
}

// SDL's text events as SDL sends them: right after the key-down they
// belong to, alone for text no key of the table typed (an input method's,
// a key remapped for one character), after a system repeat of a held key
// (which the game repeats itself) not at all, and only in characters of
// one unit.
TEST_F(SdlInput, RealTextEventsGoWithTheirKeysOrStandAlone)
{
    auto keyboard = mSource->CreateKeyboard();
    ASSERT_EQ(keyboard->Acquire(), InputResult::kOk);
    std::vector<KeyPress> presses;
    PumpInputUntil(*mEvents, [] { return true; });
    keyboard->TakePresses(&presses);
    presses.clear();

    PushKeyDown(SDL_SCANCODE_Q, false);
    PushText("@");
    PushText("\xc3\xab"); // ë, alone
    PushKeyDown(SDL_SCANCODE_Q, true);
    PushText("@");                           // the system's repeat
    PushKeyDown(SDL_SCANCODE_EQUALS, false); // a dead key: no text
    PushKeyDown(SDL_SCANCODE_E, false);
    PushText("\xc3\xa9");          // é
    PushText("\xf0\x9f\x98\x80x"); // beyond one unit, then x
    PushKeyDown(SDL_SCANCODE_BACKSPACE, false);
    keyboard->TakePresses(&presses);
    ASSERT_EQ(presses.size(), 6u);
    EXPECT_EQ(presses[0].keyCode, key::kQ);
    EXPECT_EQ(presses[1].keyCode, 0) << "ë came with no key";
    EXPECT_EQ(presses[2].keyCode, 0x0D) << "the dead key is a press of no text";
    EXPECT_EQ(presses[3].keyCode, 0x12) << "é goes with its E";
    EXPECT_EQ(TypedBy(*mSource, presses), u"@\u00EB\u00E9x\b");
}

// A German layout, as a German player has it: what the keys type is the
// layout's own (its Shift level, AltGr, the dead keys), not the US keys'
// rules. The display's keyboard map is put back as it was.
class SdlGermanInput : public SdlInput {
protected:
    void SetUp() override
    {
        if (!HasX11Display())
            GTEST_SKIP() << "no display";
        if (std::system("command -v setxkbmap >/dev/null 2>&1 && command -v xkbcomp >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no setxkbmap or xkbcomp";
        // The map itself, and the names setxkbmap -query reads back.
        mSaved = testing::TempDir() + "sdl_german_input_saved";
        ASSERT_EQ(
            std::system(
                ("xkbcomp -w 0 \"$DISPLAY\" '" + mSaved + ".xkb' && setxkbmap -query >'" + mSaved + ".query'").c_str()),
            0);
        mRestore = true;
        ASSERT_EQ(std::system("setxkbmap de"), 0);
        SdlInput::SetUp();
    }
    void TearDown() override
    {
        if (mRestore) {
            const std::string names =
                "$(sed -n 's/^\\(rules\\|model\\|layout\\|variant\\):  *\\(.*\\)$/-\\1 \\2/p' '" + mSaved + ".query')";
            EXPECT_EQ(
                std::system(("setxkbmap " + names + " && xkbcomp -w 0 '" + mSaved + ".xkb' \"$DISPLAY\"").c_str()), 0);
        }
        std::remove((mSaved + ".xkb").c_str());
        std::remove((mSaved + ".query").c_str());
    }

    std::string mSaved;
    bool mRestore = false;
};

TEST_F(SdlGermanInput, RealGermanLayoutTypesItsOwnCharacters)
{
    auto keyboard = mSource->CreateKeyboard();
    ASSERT_EQ(keyboard->Acquire(), InputResult::kOk);
    ASSERT_TRUE(PumpInputUntil(*mEvents, [&] { return mSource->LayoutKey(SDL_SCANCODE_LEFTBRACKET) == 0xFC; }))
        << "the layout is not German";
    std::vector<KeyPress> presses;
    keyboard->TakePresses(&presses);
    presses.clear();

    // Every key of these is on the German layout: xdotool remaps none. No
    // key comes twice in a row: a release and a press of one key within
    // 2 ms is what X11 autorepeat looks like to SDL, whose repeated press
    // types nothing.
    ASSERT_TRUE(Xdotool("type --delay 1 'J\xc3\xbcrgen Wei\xc3\x9f'"));
    ASSERT_TRUE(Xdotool("key --delay 1 ISO_Level3_Shift+q ISO_Level3_Shift+e shift+2 shift+ssharp shift+odiaeresis "
                        "less dead_acute e shift+less BackSpace"));
    const std::u16string expected = u"J\u00FCrgen Wei\u00DF@\u20AC\"?\u00D6<\u00E9>\b";
    std::u16string typed;
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] {
        keyboard->TakePresses(&presses);
        typed = TypedBy(*mSource, presses);
        return typed.size() >= expected.size();
    }));
    EXPECT_EQ(typed, expected);

    // Held, AltGr+Q reads as the '@' it typed, which the edit box repeats.
    uint8_t keys[256] = {};
    ASSERT_TRUE(Succeeded(keyboard->Read(keys))); // the keys typed above read held once
    ASSERT_TRUE(Xdotool("keydown ISO_Level3_Shift keydown q"));
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(keyboard->Read(keys)) && keys[key::kQ] == kHeld; }));
    std::u16string held;
    mSource->AppendTypedText(keys, &held);
    EXPECT_EQ(held, u"@");
    ASSERT_TRUE(Xdotool("keyup q keyup ISO_Level3_Shift"));
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(keyboard->Read(keys)) && keys[key::kQ] == 0; }));
}

// A button let go while the window cannot see it (here hidden, as a
// minimised window is; another window taking the focus mid-press does the
// same) reads up when the window is back, not held for good: SDL never
// sees that release.
TEST_F(SdlInput, RealButtonLetGoWhileTheWindowWasHiddenReadsUp)
{
    MouseState state;
    ASSERT_TRUE(Xdotool("mousemove 150 120 mousedown 1"));
    ASSERT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(mMouse->Read(&state)) && state.buttons[0] == kHeld; }));

    mWindow->Hide();
    PumpInputUntil(*mEvents, [&] { return !mWindow->IsVisible(); });
    ASSERT_TRUE(Xdotool("mouseup 1"));
    SDL_Delay(100);
    mWindow->Show();
    ASSERT_TRUE(Refocus());
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] {
        if (!Succeeded(mMouse->Read(&state)) && !Succeeded(mMouse->Acquire()))
            return false;
        return Succeeded(mMouse->Read(&state)) && state.buttons[0] == 0;
    })) << "the button still reads held";

    // The next press, which SDL drops as a repeat of the one it still holds,
    // reads held all the same, and its release up.
    ASSERT_TRUE(Xdotool("mousedown 1"));
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(mMouse->Read(&state)) && state.buttons[0] == kHeld; }));
    ASSERT_TRUE(Xdotool("mouseup 1"));
    EXPECT_TRUE(PumpInputUntil(*mEvents, [&] { return Succeeded(mMouse->Read(&state)) && state.buttons[0] == 0; }));
}

} // namespace
} // namespace platform
