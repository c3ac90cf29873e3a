// The scancode table and the typed-text rules.
#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/typed_text.h"

namespace platform {
namespace {

TEST(KeyCodes, SpotChecksOfAFullKeyboard)
{
    const struct {
        SDL_Scancode scancode;
        uint8_t code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},
        {SDL_SCANCODE_1, 0x02},
        {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_TAB, 0x0F},
        {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_LCTRL, 0x1D},
        {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_GRAVE, 0x29},
        {SDL_SCANCODE_LSHIFT, 0x2A},
        {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_M, 0x32},
        {SDL_SCANCODE_SLASH, 0x35},
        {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_CAPSLOCK, 0x3A},
        {SDL_SCANCODE_F1, 0x3B},
        {SDL_SCANCODE_F10, 0x44},
        {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
        {SDL_SCANCODE_KP_7, 0x47},
        {SDL_SCANCODE_KP_0, 0x52},
        {SDL_SCANCODE_KP_PERIOD, 0x53},
        {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_PRINTSCREEN, 0xB7},
        {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_PAUSE, 0xC5},
        {SDL_SCANCODE_HOME, 0xC7},
        {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_LEFT, 0xCB},
        {SDL_SCANCODE_RIGHT, 0xCD},
        {SDL_SCANCODE_END, 0xCF},
        {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_PAGEDOWN, 0xD1},
        {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_LGUI, 0xDB},
        {SDL_SCANCODE_APPLICATION, 0xDD},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodeFromScancode(c.scancode), c.code) << static_cast<int>(c.scancode);
        EXPECT_EQ(ScancodeFromKeyCode(c.code), c.scancode) << static_cast<int>(c.scancode);
    }
    EXPECT_EQ(KeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(KeyCodeFromScancode(-1), 0);
    EXPECT_EQ(KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
    EXPECT_EQ(ScancodeFromKeyCode(0x00), 0);
}

TEST(KeyCodes, EveryCodeLeadsBackToItself)
{
    int known = 0;
    for (int code = 1; code < 256; ++code) {
        const int32_t sc = ScancodeFromKeyCode(static_cast<uint8_t>(code));
        if (sc == 0)
            continue;
        ++known;
        EXPECT_EQ(KeyCodeFromScancode(sc), code) << code;
    }
    EXPECT_GE(known, 130); // a full keyboard with its media keys
}

TEST(TypedText, CharacterRules)
{
    const struct {
        int32_t layoutKey;
        uint8_t code;
        bool shift, caps, num;
        char16_t expected;
    } cases[] = {
        {'a', key::kA, false, false, true, u'a'},
        {'a', key::kA, true, false, true, u'A'},
        {'a', key::kA, false, true, true, u'A'},
        {'a', key::kA, true, true, true, u'a'}, // Shift xor Caps Lock
        {'1', key::k1, true, false, true, u'!'},
        {'1', key::k1, false, true, true, u'1'}, // Caps Lock leaves digits
        {'/', 0x35, true, false, true, u'?'},
        {'\'', 0x28, true, false, true, u'"'},
        {' ', key::kSpace, true, false, true, u' '},
        {0xE9, 0x03, true, false, true, u'\u00C9'}, // é on a French layout
        {SDLK_RETURN, key::kEnter, false, false, true, u'\r'},
        {SDLK_BACKSPACE, key::kBackspace, false, false, true, u'\b'},
        {SDLK_KP_ENTER, key::kKeypadEnter, false, false, true, u'\r'},
        {SDLK_KP_7, 0x47, false, false, true, u'7'},
        {SDLK_KP_7, 0x47, false, false, false, 0}, // Num Lock off: Home
        {SDLK_KP_MULTIPLY, 0x37, false, false, false, u'*'},
        {SDLK_DELETE, key::kDelete, false, false, true, 0},
        {SDLK_F1, key::kF1, false, false, true, 0},
        {SDLK_LSHIFT, key::kLeftShift, true, false, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterForKey(c.layoutKey, c.code, c.shift, c.caps, c.num), c.expected)
            << "key " << c.layoutKey << " shift " << c.shift << " caps " << c.caps;
}

TEST(TypedText, HeldKeysThroughTheSource)
{
    ScriptedInputSource source;
    uint8_t keys[256] = {};
    std::u16string text;
    EXPECT_FALSE(source.AppendTypedText(keys, &text));
    text.push_back(u'x');
    EXPECT_TRUE(source.AppendTypedText(keys, &text)); // nothing held: stays as it was
    EXPECT_EQ(text, u"x");

    keys[key::kLeftShift] = kHeld;
    keys[key::kA] = kHeld;
    text.clear();
    EXPECT_TRUE(source.AppendTypedText(keys, &text));
    EXPECT_EQ(text, u"A");

    source.SetLocks(KeyboardLocks{true, true});
    keys[key::k1] = kHeld;
    text.clear();
    source.AppendTypedText(keys, &text);
    EXPECT_EQ(text, u"!a"); // key-code order: 0x02 before 0x1E
}

// Where the system tells what a press typed (SDL's text input), that text
// is the character, whatever the US rules would make of the key: a German
// layout's AltGr+Q is '@', its Shift+2 '"', its Shift+ß '?'. A key it
// types no text for gives its control character or nothing (a dead key,
// Shift, F1); text with no key of the table is a press of key code 0.
TEST(TypedText, ThePressesTextIsTheSystemsWhereItTellsIt)
{
    ScriptedInputSource source;
    auto told = [](uint8_t code, bool shift, char16_t text) {
        KeyPress press{code, shift, KeyboardLocks{}};
        press.textKnown = true;
        press.text = text;
        return press;
    };
    const struct {
        KeyPress press;
        char16_t expected;
    } cases[] = {
        {told(key::kQ, false, u'@'), u'@'},        // AltGr+Q
        {told(0x12, false, u'\u20AC'), u'\u20AC'}, // AltGr+E: the euro
        {told(0x03, true, u'"'), u'"'},            // Shift+2, not the US '@'
        {told(0x0C, true, u'?'), u'?'},            // Shift+ß
        {told(0x1A, true, u'\u00DC'), u'\u00DC'},  // Shift+ü
        {told(0x12, false, u'\u00E9'), u'\u00E9'}, // e after the dead acute
        {told(0x0D, false, 0), 0},                 // the dead key itself
        {told(0, false, u'\u00EB'), u'\u00EB'},    // ë with no key of the table
        {told(key::kBackspace, false, 0), u'\b'},
        {told(key::kEnter, false, 0), u'\r'},
        {told(key::kKeypadEnter, false, 0), u'\r'},
        {told(key::kTab, false, 0), u'\t'},
        {told(key::kEscape, false, 0), 0x1B},
        {told(key::kRightAlt, false, 0), 0},
        {told(key::kF1, false, 0), 0},
        {KeyPress{0x03, true, KeyboardLocks{}}, u'@'}, // untold: the US rules
        {KeyPress{0, false, KeyboardLocks{}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(source.CharacterOf(c.press), c.expected)
            << "key " << int(c.press.keyCode) << " text " << int(c.press.text);
}

TEST(TypedText, OnlyPrintableUnitsOfTheSystemsTextAreTyped)
{
    const struct {
        char32_t codePoint;
        char16_t expected;
    } cases[] = {
        {U'a', u'a'},
        {U' ', u' '},
        {U'\u00FC', u'\u00FC'},
        {U'\u20AC', u'\u20AC'},
        {U'\u0416', u'\u0416'}, // Cyrillic: a character, which the edit box refuses for want of a glyph
        {0x01, 0},
        {U'\r', 0},
        {0x7F, 0},
        {0x85, 0},
        {0xD800, 0},
        {0xDFFF, 0},
        {0xFFFE, 0},
        {0x1F600, 0}, // beyond one unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedUnit(c.codePoint), c.expected) << std::hex << uint32_t(c.codePoint);
}

// A key typed with the system's text reads, held, as that text, so the
// edit box repeats the '@' of AltGr+Q and not a 'q'; the same key pressed
// again without it reads by the US rules again.
TEST(TypedText, AHeldKeyReadsAsWhatItsLastPressTyped)
{
    ScriptedInputSource source;
    source.TypeKey(key::kRightAlt, 0);
    source.TypeKey(key::kQ, u'@');
    uint8_t keys[256] = {};
    keys[key::kRightAlt] = kHeld;
    keys[key::kQ] = kHeld;
    std::u16string text;
    EXPECT_TRUE(source.AppendTypedText(keys, &text));
    EXPECT_EQ(text, u"@");

    source.SetKey(key::kQ, false);
    source.SetKey(key::kQ, true);
    text.clear();
    source.AppendTypedText(keys, &text);
    EXPECT_EQ(text, u"q");

    source.TypeKey(key::kBackspace, 0);
    keys[key::kBackspace] = kHeld;
    text.clear();
    source.AppendTypedText(keys, &text);
    EXPECT_EQ(text, u"\bq");
}

} // namespace
} // namespace platform
