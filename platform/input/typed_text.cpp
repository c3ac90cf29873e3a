/*
 * Works out characters from keys without the system's text, and reads a recorded press back as one
 * character. CharacterForKey first sends keypad keys by key code to their own table, then looks at
 * the layout's keycode and applies Shift and Caps Lock last. HeldCharacter feeds it through the
 * source's LayoutKey, and AppendTypedText runs that over a table of held keys. Nothing here keeps
 * state, and a character of 0 means none.
 */
#include "platform/input/typed_text.h"

#include <SDL_keycode.h>

#include "platform/input/input_source.h"
#include "platform/input/key_codes.h"

namespace platform {

namespace {

char16_t ShiftedSymbol(char16_t c)
{
    // The pairs are those of a US keyboard whatever the layout, so Shift with '2' gives '@'. A
    // character missing here, such as a space, comes back unchanged.
    static constexpr struct {
        char16_t plain, shifted;
    } kTable[] = {
        {u'1', u'!'},  {u'2', u'@'}, {u'3', u'#'},  {u'4', u'$'}, {u'5', u'%'}, {u'6', u'^'}, {u'7', u'&'},
        {u'8', u'*'},  {u'9', u'('}, {u'0', u')'},  {u'-', u'_'}, {u'=', u'+'}, {u'[', u'{'}, {u']', u'}'},
        {u'\\', u'|'}, {u';', u':'}, {u'\'', u'"'}, {u'`', u'~'}, {u',', u'<'}, {u'.', u'>'}, {u'/', u'?'},
    };
    for (const auto& e : kTable)
        if (e.plain == c)
            return e.shifted;
    return c;
}

char16_t KeypadCharacter(uint8_t keyCode, bool numLock)
{
    // These keys give the same character with Num Lock on or off, so they are settled before the
    // lock is looked at.
    switch (keyCode) {
    case 0x37: return u'*';
    case 0x4A: return u'-';
    case 0x4E: return u'+';
    case 0xB5: return u'/';
    case key::kKeypadEnter: return u'\r';
    default: break;
    }
    if (!numLock)
        return 0; // the keypad is moving the caret then
    static constexpr struct {
        uint8_t code;
        char16_t c;
    } kDigits[] = {{0x47, u'7'}, {0x48, u'8'}, {0x49, u'9'}, {0x4B, u'4'}, {0x4C, u'5'}, {0x4D, u'6'},
                   {0x4F, u'1'}, {0x50, u'2'}, {0x51, u'3'}, {0x52, u'0'}, {0x53, u'.'}};
    for (const auto& d : kDigits)
        if (d.code == keyCode)
            return d.c;
    return 0;
}

bool IsKeypad(uint8_t keyCode)
{
    return keyCode == 0x37 || (keyCode >= 0x47 && keyCode <= 0x53) || keyCode == 0xB5 || keyCode == key::kKeypadEnter;
}

// Covers ASCII and Latin-1 only: 0xE9 becomes 0xC9, while letters beyond Latin-1 come back as they
// are, so IsLetter is false for them too.
char16_t UpperCase(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - u'a' + u'A');
    // Latin-1 letters, as on European layouts (not the division sign, not ÿ).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    return c;
}

// A capital also gives false, since only a character that UpperCase changes counts.
bool IsLetter(char16_t c)
{
    return UpperCase(c) != c;
}

} // namespace

char16_t CharacterForKey(int32_t layoutKey, uint8_t keyCode, bool shift, bool capsLock, bool numLock)
{
    // Must come before the layout's keycode is used: keypad 7 has to give nothing with Num Lock
    // off.
    if (IsKeypad(keyCode))
        return KeypadCharacter(keyCode, numLock);
    switch (layoutKey) {
    case SDLK_RETURN: return u'\r';
    case SDLK_BACKSPACE: return u'\b';
    case SDLK_TAB: return u'\t';
    case SDLK_ESCAPE: return 0x1B;
    default: break;
    }
    // Keys without a character have the scancode bit set; Delete is 0x7F.
    if (layoutKey < 0x20 || layoutKey == 0x7F || (layoutKey >= 0x80 && layoutKey < 0xA0) || layoutKey > 0xFFFF)
        return 0;
    const char16_t c = static_cast<char16_t>(layoutKey);
    // Shift and Caps Lock cancel out on a letter, so 'a' with both stays 'a'. Symbols ignore Caps
    // Lock: '1' becomes '!' under Shift alone.
    if (IsLetter(c))
        return (shift != capsLock) ? UpperCase(c) : c;
    return shift ? ShiftedSymbol(c) : c;
}

char16_t ControlCharacter(uint8_t keyCode)
{
    switch (keyCode) {
    case key::kBackspace: return u'\b';
    case key::kEnter:
    case key::kKeypadEnter: return u'\r';
    case key::kTab: return u'\t';
    case key::kEscape: return 0x1B;
    default: return 0;
    }
}

char16_t TypedUnit(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0;
    // The last comparison also drops all that needs a surrogate pair; without it the cast would
    // cut 0x1F600 down to 0xF600.
    if ((c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE)
        return 0;
    return static_cast<char16_t>(c);
}

int32_t UsLayoutKey(int32_t sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'a' + (sc - SDL_SCANCODE_A);
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 cannot join this range and has its own
    // case.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + (sc - SDL_SCANCODE_1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_TAB: return SDLK_TAB;
    case SDL_SCANCODE_SPACE: return ' ';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_DELETE: return SDLK_DELETE;
    // The result has SDL's scancode bit set, which puts it above 0xFFFF, so CharacterForKey
    // answers 0 for it.
    default: return SDL_SCANCODE_TO_KEYCODE(sc);
    }
}

char16_t InputSource::CharacterOf(const KeyPress& press) const
{
    // A known text of 0 means the press typed nothing, and only then is the key code tried for a
    // control character.
    if (press.textKnown)
        return press.text ? press.text : ControlCharacter(press.keyCode);
    // The qualified name skips any override of HeldCharacter, while LayoutKey inside it is still
    // the source's own.
    return InputSource::HeldCharacter(press.keyCode, press.shift, press.locks);
}

char16_t InputSource::HeldCharacter(uint8_t keyCode, bool shift, KeyboardLocks locks) const
{
    const int32_t scancode = ScancodeFromKeyCode(keyCode);
    if (scancode == 0)
        return 0;
    return CharacterForKey(LayoutKey(scancode), keyCode, shift, locks.capsLock, locks.numLock);
}

bool InputSource::AppendTypedText(std::span<const uint8_t, 256> keys, std::u16string* text) const
{
    const bool shift = keys[key::kLeftShift] || keys[key::kRightShift];
    const KeyboardLocks locks = Locks();
    // Characters are appended in key code order, not in the order the keys went down.
    for (int code = 0; code < 256; ++code) {
        if (!keys[code])
            continue;
        if (const char16_t c = HeldCharacter(static_cast<uint8_t>(code), shift, locks))
            text->push_back(c);
    }
    return !text->empty();
}

} // namespace platform
