#pragma once

#include "game_scene/source/scene_object.h"

#include <cstdint>
#include <string>

class cTextComponent;

// The interned type key "editbox".
const cNameId& GetEditboxTypeKey();

// A one-line text entry. Every edit box in the input pass takes the typed
// characters and Backspace (there is no focus: a modal capture keeps other
// boxes out); a blinking caret follows the text, and "on_change" is raised
// after every change. It draws through its text component (font, colour,
// alignment and box come from there).
//
// Properties: "text" (UTF-8, raises on_change), "data" (wide, does not),
// "cursor" (the caret character; empty makes it 0), "max_length" (the text
// holds at most max_length - 1 characters; 20 at first), "caps" (typed
// letters become upper case: a to z, and the Latin-1 and Windows-1252
// letters the fonts hold), "numeric" (stored only).
//
// The typed characters are the system's own (its layout with Shift and
// AltGr, dead keys, an input method): with a font, a character it has no
// glyph for is refused as it is typed, with no change and no repeat.
class cEditbox : public cSceneObject {
public:
    // The key that deletes: DirectInput's Backspace.
    static constexpr uint32_t kBackspaceKey = 14;
    static constexpr float kKeyRepeatSeconds = 0.25f;
    static constexpr float kBackspaceRepeatSeconds = 0.2f;
    static constexpr float kBlinkSeconds = 0.5f;

    cEditbox(cNameId name, cSceneObject* parent);
    ~cEditbox() override = default;

    cNameId GetType() const override { return GetEditboxTypeKey(); }
    // Takes keys and blinks the caret; always false, so input goes on.
    bool ProcessInput() override;
    // Runs the key and blink timers down.
    void Update(float dt) override;
    // Nothing without a font; keeps the text in place while the caret is
    // hidden.
    void Render() override;

    void SetText(const std::string& utf8);
    std::string GetText() const;
    void SetData(const std::u16string& text);
    const std::u16string& GetData() const { return mText; }
    void SetCaretChar(const std::u16string& text);
    char16_t GetCaretChar() const { return mCaret; }
    bool IsCaretShown() const { return mCaretShown; }

    // Null once game code has replaced the component.
    cTextComponent* GetTextComponent() const;

private:
    // The text with the caret while it shows.
    std::u16string DisplayText() const;
    bool HandleBackspace();
    // The keys that went down this frame, each in turn; false when none did.
    bool TakeTypedKeys(bool& changed);
    // The last key typed again while it is held, at the key timer's pace.
    bool RepeatHeldKey();
    bool Enter(char16_t unit);
    void DeleteLast();
    // Platforms with an on-screen keyboard edit through it (not this one).
    bool TakeSystemText();

    std::u16string mText;
    std::u16string mLastKey;
    char16_t mRepeatKey = 0; // the last key typed, which repeats while held
    char16_t mCaret = u'_';
    bool mNumeric = false;
    bool mCaps = false;
    int32_t mMaxLength = 20;
    float mBlinkTimer = 0.0f;
    float mKeyTimer = 0.0f;
    bool mCaretShown = false;
    bool mKeyHeld = false;
};

// Wide text helpers of the edit box: copies with every `what` replaced,
// with the letters upper-cased as "caps" does, and with one unit appended.
std::u16string ReplaceAll(const std::u16string& text, const std::u16string& what, const std::u16string& with);
std::u16string ToUpperCopy(const std::u16string& text);
std::u16string AppendChar(const std::u16string& text, char16_t unit);
