// The input service over the scripted source: presses and releases per
// frame, the modifier keys, double clicks, typed text and failed reads.
#include "graphics/source/directx/win32_input.h"

#include <gtest/gtest.h>

#include "graphics/source/directx/input_devices.h"
#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"

namespace {

namespace key = platform::key;

// The scripted source, with the system's swap-buttons answer set by the test.
class SwappingSource final : public platform::InputSource {
public:
    SwappingSource(platform::ScriptedInputSource& inner, int32_t swap) : mInner(inner), mSwap(swap) {}
    std::unique_ptr<platform::KeyboardDevice> CreateKeyboard() override { return mInner.CreateKeyboard(); }
    std::unique_ptr<platform::MouseDevice> CreateMouse() override { return mInner.CreateMouse(); }
    bool CursorPosition(int32_t* x, int32_t* y) const override { return mInner.CursorPosition(x, y); }
    int32_t SwapButtons() const override { return mSwap; }
    int32_t LayoutKey(int32_t sc) const override { return mInner.LayoutKey(sc); }
    platform::KeyboardLocks Locks() const override { return mInner.Locks(); }
    char16_t HeldCharacter(uint8_t code, bool shift, platform::KeyboardLocks locks) const override
    {
        return mInner.HeldCharacter(code, shift, locks);
    }

private:
    platform::ScriptedInputSource& mInner;
    int32_t mSwap;
};

// A service of its own over a scripted source the test drives.
struct Input {
    explicit Input(int32_t swapButtons = 0)
    {
        EXPECT_TRUE(service.Initialize(std::make_unique<SwappingSource>(source, swapButtons)));
    }
    void Frame(float seconds = 0.016f) { service.Update(seconds); }

    platform::ScriptedInputSource source; // outlives the service's devices
    cWin32Input service;
};

TEST(InputService, AddsKeyboardModifiersAndMouseInThatOrder)
{
    Input in;
    ASSERT_EQ(in.service.GetDeviceCount(), 3u);
    EXPECT_EQ(in.service.CountDevices(cInputDevice::kKindKeyboard), 1);
    EXPECT_EQ(in.service.CountDevices(cInputDevice::kKindModifiers), 1);
    EXPECT_EQ(in.service.CountDevices(cInputDevice::kKindMouse), 1);
    EXPECT_STREQ(in.service.GetName(), "cWin32Input");

    // One of each kind: a second keyboard is refused.
    EXPECT_EQ(in.service.AddDevice(std::make_unique<cWin32Keyboard>(in.source)), -1);
    EXPECT_EQ(in.service.GetDeviceCount(), 3u);

    // Only the mouse has a position; the others share the zero record.
    EXPECT_NE(&in.service.GetPosition(2), &in.service.GetPosition(0));
    EXPECT_EQ(&in.service.GetPosition(0), &in.service.GetPosition(1));
    EXPECT_EQ(&in.service.GetDelta(0), &in.service.GetPosition(0));
}

TEST(InputService, HeldKeyIsPressedOnceAndReleasedOnce)
{
    Input in;
    in.Frame();
    in.source.SetKey(key::kSpace, true);
    in.Frame();
    EXPECT_TRUE(in.service.IsKeyPressed(key::kSpace));
    EXPECT_FALSE(in.service.IsKeyReleased(key::kSpace));
    for (int i = 0; i < 3; ++i) {
        in.Frame();
        EXPECT_FALSE(in.service.IsKeyPressed(key::kSpace));
        EXPECT_FALSE(in.service.IsKeyReleased(key::kSpace));
        EXPECT_EQ(in.service.GetState(0).current[key::kSpace], platform::kHeld);
    }
    in.source.SetKey(key::kSpace, false);
    in.Frame();
    EXPECT_TRUE(in.service.IsKeyReleased(key::kSpace));
    EXPECT_FALSE(in.service.IsKeyPressed(key::kSpace));
    in.Frame();
    EXPECT_FALSE(in.service.IsKeyReleased(key::kSpace));
}

TEST(InputService, APressLetGoWithinOneFrameIsStillAPressAndThenARelease)
{
    // Pressed and let go between two frames, as a quick click or key stroke
    // at a low frame rate comes: the frame sees it held, the next one not.
    const struct {
        const char* what;
        uint32_t code; // as the service is asked
        bool key;      // a key, else a mouse button
        uint8_t index; // the key code or the button
    } cases[] = {
        {"Escape", key::kEscape, true, key::kEscape},
        {"Return", key::kEnter, true, key::kEnter},
        {"primary", kInputMousePrimary, false, 0},
        {"secondary", kInputMouseSecondary, false, 1},
    };
    for (const auto& c : cases) {
        Input in;
        auto tap = [&] {
            for (bool held : {true, false})
                c.key ? in.source.SetKey(c.index, held) : in.source.SetButton(c.index, held);
        };
        in.Frame();
        tap();
        in.Frame();
        EXPECT_TRUE(in.service.IsKeyPressed(c.code)) << c.what;
        in.Frame();
        EXPECT_TRUE(in.service.IsKeyReleased(c.code)) << c.what;
        in.Frame();
        EXPECT_FALSE(in.service.IsKeyPressed(c.code) || in.service.IsKeyReleased(c.code)) << c.what;
        // Twice between two frames reads as one press.
        tap();
        tap();
        in.Frame();
        EXPECT_TRUE(in.service.IsKeyPressed(c.code)) << c.what;
        in.Frame();
        EXPECT_TRUE(in.service.IsKeyReleased(c.code)) << c.what;
    }
}

TEST(InputService, ModifierDeviceMergesLeftAndRight)
{
    const struct {
        uint8_t keyCode;
        uint32_t code;
    } cases[] = {
        {key::kEnter, kInputKeyEnter},     {key::kKeypadEnter, kInputKeyEnter}, {key::kLeftAlt, kInputKeyAlt},
        {key::kRightAlt, kInputKeyAlt},    {key::kLeftCtrl, kInputKeyCtrl},     {key::kRightCtrl, kInputKeyCtrl},
        {key::kLeftShift, kInputKeyShift}, {key::kRightShift, kInputKeyShift},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        Input in;
        in.Frame();
        in.source.SetKey(c.keyCode, true);
        in.Frame();
        EXPECT_TRUE(in.service.IsKeyPressed(c.code));
        EXPECT_EQ(in.service.GetState(1).current[c.code & 0xFF], 1);
        for (uint32_t other = 0x100; other <= 0x103; ++other) {
            if (other != c.code) {
                EXPECT_FALSE(in.service.IsKeyPressed(other)) << std::hex << other;
            }
        }
        // Both keys of a pair held, one let go: still held.
        in.source.SetKey(c.keyCode == key::kEnter ? key::kKeypadEnter : key::kEnter, true);
        in.source.SetKey(key::kLeftShift, true);
        in.source.SetKey(key::kRightShift, true);
        in.Frame();
        in.source.SetKey(key::kRightShift, false);
        in.Frame();
        EXPECT_FALSE(in.service.IsKeyReleased(kInputKeyShift));
        EXPECT_EQ(in.service.GetState(1).current[3], 1);
    }
}

TEST(InputService, CodesWrapToFourDeviceBitsAndUnknownDevicesAnswerFalse)
{
    Input in;
    in.Frame();
    in.source.SetKey(0x00, true); // key code 0 is no key, but its byte is read
    in.source.SetKey(key::kEscape, true);
    in.source.SetButton(0, true);
    in.Frame();
    EXPECT_TRUE(in.service.IsKeyPressed(0x1001)); // device 0x10 wraps to the keyboard
    EXPECT_TRUE(in.service.IsKeyPressed(0x1200)); // and 0x12 to the mouse
    for (uint32_t device = 3; device < 16; ++device) {
        EXPECT_FALSE(in.service.IsKeyPressed(device << 8));
        EXPECT_FALSE(in.service.IsKeyReleased(device << 8));
    }
}

// Presses of the primary button at the given frames (one frame = 0.1 s);
// the frames in which 0x205 shows.
TEST(InputService, DoubleClickNeedsTwoPressesWithinAQuarterSecond)
{
    const struct {
        const char* name;
        std::vector<int> pressFrames;
        std::vector<int> doubleFrames;
    } cases[] = {
        {"two quick presses", {1, 3}, {3}},
        {"three quick presses give one", {1, 3, 5}, {3}},
        {"four quick presses give two", {1, 3, 5, 7}, {3, 7}},
        {"too slow", {1, 5}, {}},
        {"slow then quick", {1, 5, 7}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        std::vector<int> seen;
        for (int frame = 0; frame < 12; ++frame) {
            bool press = false;
            for (int f : c.pressFrames)
                press = press || f == frame;
            in.source.SetButton(0, press);
            in.Frame(0.1f);
            if (in.service.IsKeyPressed(kInputMouseDoubleClick)) {
                seen.push_back(frame);
                EXPECT_EQ(in.service.GetState(2).current[5], 1);
            }
        }
        EXPECT_EQ(seen, c.doubleFrames);
    }
}

TEST(InputService, SwappedButtonsPutThePhysicalRightButtonFirst)
{
    for (int32_t swap : {0, 1}) {
        Input in(swap);
        in.Frame();
        in.source.SetButton(1, true);
        in.Frame();
        EXPECT_EQ(in.service.IsKeyPressed(kInputMousePrimary), swap != 0);
        EXPECT_EQ(in.service.IsKeyPressed(kInputMouseSecondary), swap == 0);
        EXPECT_EQ(in.service.GetState(2).current[swap ? 0 : 1], platform::kHeld);
    }
}

TEST(InputService, MousePositionIsTheCursorAndMovementIsOldMinusNew)
{
    Input in;
    in.source.SetCursor(100, 50);
    in.Frame();
    in.source.SetCursor(130, 40);
    in.Frame();
    const cVector3& position = in.service.GetPosition(2);
    const cVector3& delta = in.service.GetDelta(2);
    EXPECT_FLOAT_EQ(position.x, 130.0f);
    EXPECT_FLOAT_EQ(position.y, 40.0f);
    EXPECT_FLOAT_EQ(position.z, 0.0f);
    EXPECT_FLOAT_EQ(delta.x, -30.0f);
    EXPECT_FLOAT_EQ(delta.y, 10.0f);
    EXPECT_FLOAT_EQ(delta.z, 0.0f);
}

TEST(InputService, TypedTextFollowsShift)
{
    Input in;
    std::u16string text;
    in.Frame();
    EXPECT_FALSE(in.service.GetText(text));
    EXPECT_TRUE(text.empty());

    in.source.SetKey(key::kLeftShift, true);
    in.source.SetKey(key::kA, true);
    in.Frame();
    EXPECT_TRUE(in.service.GetText(text));
    EXPECT_EQ(text, u"A");

    in.source.ReleaseAllKeys();
    in.Frame();
    EXPECT_TRUE(in.service.GetText(text)); // nothing held: left as it was
    EXPECT_EQ(text, u"A");

    in.source.SetKey(key::kA, true);
    in.Frame();
    text.clear();
    EXPECT_TRUE(in.service.GetText(text));
    EXPECT_EQ(text, u"a");
}

// Keys pressed and let go between two updates all come through, in the
// order typed and with the Shift of their moment, for one update only;
// keys typed while the focus is away are not ours.
TEST(InputService, KeysTypedBetweenTwoUpdatesKeepTheirOrderAndCase)
{
    Input in;
    in.Frame();
    auto tap = [&](uint8_t code) {
        in.source.SetKey(code, true);
        in.source.SetKey(code, false);
    };
    in.source.SetKey(key::kLeftShift, true);
    tap(0x2E); // C
    in.source.SetKey(key::kLeftShift, false);
    tap(0x26); // l
    tap(key::kBackspace);
    tap(0x26);
    in.source.SetKey(key::kQ, true); // held on
    in.Frame();
    std::u16string typed;
    EXPECT_TRUE(in.service.GetTypedText(typed));
    EXPECT_EQ(typed, u"Cl\blq");

    in.Frame();
    typed.clear();
    EXPECT_FALSE(in.service.GetTypedText(typed)) << "a held key is typed once";
    std::u16string held;
    EXPECT_TRUE(in.service.GetText(held));
    EXPECT_EQ(held, u"q");
    in.source.ReleaseAllKeys();

    in.source.SetFocus(false);
    tap(key::kA);
    in.Frame();
    in.source.SetFocus(true);
    in.Frame();
    EXPECT_FALSE(in.service.GetTypedText(typed));
}

// A German player's keys, as the system's text tells them: every
// character in the order typed, with the keys' Backspace between them and
// the text that came without a key; held, AltGr+Q is the '@' it typed.
TEST(InputService, TheSystemsTextComesThroughInOrder)
{
    Input in;
    in.Frame();
    auto tap = [&](uint8_t code, char16_t text) {
        in.source.TypeKey(code, text);
        in.source.SetKey(code, false);
    };
    in.source.SetKey(key::kLeftShift, true);
    tap(0x24, u'J');
    in.source.SetKey(key::kLeftShift, false);
    tap(0x1A, u'\u00FC'); // ü
    tap(key::kBackspace, 0);
    in.source.TypeText(u"\u00EB\u0001"); // ë with no key; a control character is no text
    tap(0x0D, 0);                        // the dead acute
    tap(0x12, u'\u00E9');                // é
    in.source.TypeKey(key::kRightAlt, 0);
    in.source.TypeKey(key::kQ, u'@'); // held on
    in.Frame();
    std::u16string typed;
    EXPECT_TRUE(in.service.GetTypedText(typed));
    EXPECT_EQ(typed, u"J\u00FC\b\u00EB\u00E9@");

    in.Frame();
    typed.clear();
    EXPECT_FALSE(in.service.GetTypedText(typed));
    std::u16string held;
    EXPECT_TRUE(in.service.GetText(held));
    EXPECT_EQ(held, u"@");
    EXPECT_TRUE(in.service.GetState(1).current[1]) << "AltGr holds Alt, as a right Alt does";
    in.source.ReleaseAllKeys();
}

// A press, a release, then reads that fail: the failed frames must repeat
// the last frame, not bring back the one before it.
TEST(InputService, FailedReadsKeepTheStateStable)
{
    Input in;
    in.Frame();
    in.source.SetKey(key::kEscape, true);
    in.Frame();
    ASSERT_TRUE(in.service.IsKeyPressed(key::kEscape));
    in.source.SetKey(key::kEscape, false);
    in.Frame();
    ASSERT_TRUE(in.service.IsKeyReleased(key::kEscape));

    in.source.SetFocus(false);
    in.source.SetKey(key::kEscape, true); // not seen while the focus is away
    for (int i = 0; i < 3; ++i) {
        in.Frame();
        EXPECT_FALSE(in.service.IsKeyPressed(key::kEscape));
        EXPECT_FALSE(in.service.IsKeyReleased(key::kEscape));
        EXPECT_EQ(in.service.GetState(0).current[key::kEscape], 0);
    }
    // The focus returns: the first read acquires again.
    in.source.SetFocus(true);
    in.Frame();
    EXPECT_TRUE(in.service.IsKeyPressed(key::kEscape));
}

TEST(InputService, FailedMouseReadBringsNoStaleDoubleClick)
{
    Input in;
    in.Frame(0.1f);
    for (bool press : {true, false, true}) {
        in.source.SetButton(0, press);
        in.Frame(0.1f);
    }
    ASSERT_TRUE(in.service.IsKeyPressed(kInputMouseDoubleClick));
    in.source.SetButton(0, false);
    in.Frame(0.1f);
    ASSERT_TRUE(in.service.IsKeyReleased(kInputMousePrimary));

    in.source.FailMouseReads(100);
    for (int i = 0; i < 3; ++i) {
        in.Frame(0.1f);
        for (uint32_t code : {kInputMousePrimary, kInputMouseDoubleClick}) {
            EXPECT_FALSE(in.service.IsKeyPressed(code)) << std::hex << code;
            EXPECT_FALSE(in.service.IsKeyReleased(code)) << std::hex << code;
        }
        EXPECT_EQ(in.service.GetState(2).current[5], 0);
    }
}

TEST(InputService, DevicesThatCannotBeMadeStayListedAndRead)
{
    platform::ScriptedInputSource source;
    source.SetCreateFails(true);
    cWin32Input service;
    ASSERT_TRUE(service.Initialize(std::make_unique<SwappingSource>(source, 0)));
    EXPECT_EQ(service.GetDeviceCount(), 3u);
    source.SetKey(key::kEscape, true);
    source.SetButton(0, true);
    service.Update(0.1f);
    EXPECT_FALSE(service.IsKeyPressed(key::kEscape));
    EXPECT_FALSE(service.IsKeyPressed(kInputMousePrimary));
    EXPECT_EQ(source.ReadCount(), 0);
}

TEST(InputService, InitializeWithoutSourceFails)
{
    cWin32Input service;
    EXPECT_FALSE(service.Initialize(nullptr));
    EXPECT_EQ(service.GetDeviceCount(), 0u);
    service.Update(0.1f);
    EXPECT_FALSE(service.IsKeyPressed(kInputMousePrimary));
    std::u16string text = u"x";
    EXPECT_TRUE(service.GetText(text));
}

} // namespace
