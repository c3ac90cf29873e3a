#include "game_scene/source/editbox.h"

#include "basic/source/property_registration.h"
#include "basic/source/win32/platform_answers.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/mouse_button.h"
#include "game_scene/source/text_component.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/win32_input.h"

#include <algorithm>

const cNameId& GetEditboxTypeKey()
{
    static const cNameId id("editbox");
    return id;
}

std::u16string ReplaceAll(const std::u16string& text, const std::u16string& what, const std::u16string& with)
{
    std::u16string out = text;
    if (what.empty())
        return out;
    for (size_t at = 0; (at = out.find(what, at)) != std::u16string::npos; at += with.size())
        out.replace(at, what.size(), with);
    return out;
}

std::u16string ToUpperCopy(const std::u16string& text)
{
    std::u16string out = text;
    for (char16_t& unit : out) {
        if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7))
            unit = char16_t(unit - 0x20); // ASCII and Latin-1 (à to þ, not ÷; ß has no capital here)
        else if (unit == 0xFF)
            unit = 0x178; // ÿ, whose capital Windows-1252 holds
        else if (unit == 0x161 || unit == 0x17E)
            unit = char16_t(unit - 1); // š ž
        else if (unit == 0x153)
            unit = 0x152; // œ
    }
    return out;
}

std::u16string AppendChar(const std::u16string& text, char16_t unit)
{
    std::u16string out = text;
    out.push_back(unit);
    return out;
}

namespace {

const cNameId& GetOnChangeEventKey()
{
    static const cNameId id("on_change");
    return id;
}

// A character the font draws. A space counts: the fonts have no glyph for
// it, the layout draws it as the word gap, and a name of two words must be
// possible. Below the space the fonts keep a glyph of no picture for the
// line height, which is no character to type.
bool IsEditboxDrawable(char16_t unit, const cFontResource& font)
{
    return unit == u' ' || (unit > u' ' && font.FindGlyph(unit));
}

// The text without the characters the font cannot draw.
std::u16string KeepDrawable(const std::u16string& text, const cFontResource& font)
{
    std::u16string out;
    for (char16_t unit : text)
        if (IsEditboxDrawable(unit, font))
            out.push_back(unit);
    return out;
}

} // namespace

cEditbox::cEditbox(cNameId name, cSceneObject* parent) : cSceneObject(name, parent)
{
    SetComponent(std::make_unique<cTextComponent>(this));
    cPropertyTable& table = GetProperties();
    RegisterBoolProperty(table, "numeric", &mNumeric);
    RegisterBoolProperty(table, "caps", &mCaps);
    RegisterIntProperty(table, "max_length", &mMaxLength);
    // Shadows the component's "text".
    RegisterTextMethodProperty(table, "text", this, &cEditbox::GetText, &cEditbox::SetText);
    RegisterWideTextMethodProperty(table, "data", this, &cEditbox::GetData, &cEditbox::SetData);
    RegisterWideTextMethodProperty(table, "cursor", this, nullptr, &cEditbox::SetCaretChar);
}

cTextComponent* cEditbox::GetTextComponent() const
{
    return dynamic_cast<cTextComponent*>(GetComponent());
}

void cEditbox::SetText(const std::string& utf8)
{
    mText = Utf8ToWide(utf8);
    if (cTextComponent* text = GetTextComponent())
        text->SetText(mText);
    FireEvent(GetOnChangeEventKey());
}

std::string cEditbox::GetText() const
{
    return WideToUtf8(mText);
}

void cEditbox::SetData(const std::u16string& data)
{
    mText = data;
    if (cTextComponent* text = GetTextComponent())
        text->SetText(mText);
    if (UsesSystemTextInput())
        OpenSystemTextInput(mText);
}

void cEditbox::SetCaretChar(const std::u16string& text)
{
    mCaret = text.empty() ? u'\0' : text[0];
}

std::u16string cEditbox::DisplayText() const
{
    // A caret of 0 is no caret.
    return mCaretShown && mCaret ? AppendChar(mText, mCaret) : mText;
}

void cEditbox::Update(float dt)
{
    cSceneObject::Update(dt);
    mKeyTimer -= dt;
    mBlinkTimer -= dt;
}

void cEditbox::DeleteLast()
{
    mKeyTimer = kBackspaceRepeatSeconds;
    if (!mText.empty())
        mText.pop_back();
    mKeyHeld = true;
}

bool cEditbox::HandleBackspace()
{
    if (mKeyHeld && mKeyTimer >= 0.0f)
        return false;
    DeleteLast();
    return true; // an empty text still counts as changed
}

bool cEditbox::Enter(char16_t unit)
{
    if (int64_t(mText.size()) + 1 >= int64_t(mMaxLength))
        return false;
    const std::u16string typed(1, unit);
    const std::u16string entered = mCaps ? ToUpperCopy(typed) : typed;
    const cTextComponent* text = GetTextComponent();
    const cFontResource* font = text ? text->GetMesh().GetFont() : nullptr;
    if (font && !IsEditboxDrawable(entered[0], *font)) {
        // Refused: no change, and nothing that repeats while it is held.
        mLastKey.clear();
        mRepeatKey = 0;
        return false;
    }
    mKeyTimer = kKeyRepeatSeconds;
    mText += entered;
    if (font)
        mText = KeepDrawable(mText, *font);
    mLastKey = typed; // as typed, so a held key compares equal
    mRepeatKey = unit;
    return true;
}

bool cEditbox::TakeTypedKeys(bool& changed)
{
    // Every key that went down since the last frame, in order: typing
    // faster than the frames loses nothing, and the same letter typed
    // twice is entered twice.
    std::u16string typed;
    if (!cWin32Input::GetInstance()->GetTypedText(typed))
        return false;
    for (char16_t unit : typed) {
        if (unit == u'\b') {
            DeleteLast();
            changed = true;
        } else if (unit >= u' ') { // Enter, Tab and Escape are no text
            changed = Enter(unit) || changed;
        }
    }
    return true;
}

bool cEditbox::RepeatHeldKey()
{
    std::u16string held;
    cWin32Input::GetInstance()->GetText(held);
    held = ReplaceAll(held, u"\n", u"");
    if (held.empty()) {
        mLastKey.clear();
        mRepeatKey = 0;
        return false;
    }
    // Once the key timer has forgotten the last key, it goes in again.
    if (!mRepeatKey || !mLastKey.empty() || held.find(mRepeatKey) == std::u16string::npos)
        return false;
    return Enter(mRepeatKey);
}

bool cEditbox::TakeSystemText()
{
    if (ReadPrimaryButton().pressed && CanOpenSystemTextInput()) {
        cCollision& collision = GetCollision();
        if (GetTransform().GetDirty() & cTransformNode::kWorldBoxDirty)
            collision.UpdateWorldBox();
        if (collision.GetWorldBox().IntersectsSegment(cGameScene::GetInstance()->GetMouseRay()))
            OpenSystemTextInput(mText);
    }
    const std::u16string read = ReplaceAll(ReadSystemTextInput(), u"\n", u"");
    std::u16string text = read;
    const cTextComponent* component = GetTextComponent();
    if (const cFontResource* font = component ? component->GetMesh().GetFont() : nullptr)
        text = KeepDrawable(text, *font);
    if (int64_t(text.size()) > int64_t(mMaxLength) - 1)
        text.resize(size_t(std::max<int32_t>(mMaxLength - 1, 0)));
    if (text != read)
        OpenSystemTextInput(text);
    if (text == mText)
        return false;
    mText = text;
    return true;
}

bool cEditbox::ProcessInput()
{
    if (mKeyTimer < 0.0f) {
        mKeyTimer = kKeyRepeatSeconds;
        mKeyHeld = false;
        mLastKey.clear();
    }
    bool refresh = false;
    if (mBlinkTimer < 0.0f) {
        mBlinkTimer = kBlinkSeconds;
        mCaretShown = !mCaretShown;
        refresh = true;
    }

    bool changed = false;
    if (UsesSystemTextInput()) {
        changed = TakeSystemText();
    } else if (!TakeTypedKeys(changed)) {
        // No key went down: one held down repeats.
        if (cWin32Input::GetInstance()->GetState(0).current[kBackspaceKey])
            changed = HandleBackspace();
        else
            changed = RepeatHeldKey();
    }

    if (changed || refresh)
        if (cTextComponent* text = GetTextComponent())
            text->SetText(DisplayText());
    if (changed)
        FireEvent(GetOnChangeEventKey());
    return false;
}

void cEditbox::Render()
{
    cTextComponent* text = GetTextComponent();
    const cFontResource* font = text ? text->GetMesh().GetFont() : nullptr;
    if (!font)
        return;
    const cFontGlyph* caret = font->FindGlyph(mCaret);
    if (!caret || mCaretShown) {
        cSceneObject::Render();
        return;
    }
    // Hidden caret: placed as if it were there, so right-aligned and
    // centred text does not jump.
    text->SetTrailingSpace(float(caret->bearing + (caret->x1 - caret->x0) + caret->spacing));
    cSceneObject::Render();
    text->SetTrailingSpace(0.0f);
}
