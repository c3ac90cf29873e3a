// The edit box under a scripted keyboard: typing, repeats, the length
// limit, Backspace, caps, the caret and the text properties.
#include "game_scene/source/editbox.h"
#include "game_scene/source/text_component.h"
#include "graphics/source/default/font_resource.h"
#include "platform/input/key_codes.h"
#include "tests/graphics/text/text_test_support.h"

#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

namespace {

namespace key = platform::key;
constexpr uint8_t kKeyS = 0x1F, kKeyD = 0x20;

class EditboxTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mBox = new cEditbox(cNameId("entry"), mRoot);
        mBox->SetEventHandler(cNameId("on_change"), MakeHandler([this](cSceneObject*) { ++mChanges; }));
    }
    // One frame of the game: input, then the update.
    void Step(float dt = 0.016f)
    {
        Frame(dt);
        mBox->ProcessInput();
        mBox->Update(dt);
    }
    void Hold(uint8_t code, bool held) { mInput->SetKey(code, held); }
    // Down for one frame, then up for one.
    void Tap(uint8_t code)
    {
        Hold(code, true);
        Step();
        Hold(code, false);
        Step();
    }
    // Every character pressed and let go (Shift around capitals, '\b' for
    // Backspace) before the frame that reads them.
    void TypeWithinOneFrame(const std::string& text)
    {
        for (char c : text) {
            const bool capital = c >= 'A' && c <= 'Z';
            const uint8_t code = c == '\b'  ? key::kBackspace
                                 : c == ' ' ? key::kSpace
                                            : platform::KeyCodeFromName(std::string(1, char(std::toupper(c))));
            ASSERT_NE(code, 0) << c;
            if (capital)
                Hold(key::kLeftShift, true);
            Hold(code, true);
            Hold(code, false);
            if (capital)
                Hold(key::kLeftShift, false);
        }
        Step();
    }
    std::u16string Shown() const { return mBox->GetTextComponent()->GetText(); }
    // The box draws with a font of these glyphs, each 8 wide, until the
    // test ends.
    bool UseFont(const std::u16string& glyphs)
    {
        cFontFile file;
        for (char16_t c : glyphs)
            file.glyphs.emplace(c, cFontGlyph{0, 0, 8, 15, 0, 1});
        cMemoryStream out;
        WriteFontFile(out, file);
        mFontBytes = std::make_unique<ResourceBytes>(BytesOf(out));
        mFont = std::make_unique<cFontResource>(cNameId("editbox_font"), mFontBytes->Accessor());
        if (!mFont->Load())
            return false;
        mBox->GetTextComponent()->GetMesh().SetFontResource(mFont.get());
        return true;
    }
    void TearDown() override
    {
        if (mFont)
            mBox->GetTextComponent()->GetMesh().SetFontResource(nullptr);
        WidgetTest::TearDown();
    }

    cEditbox* mBox = nullptr;
    int mChanges = 0;
    std::unique_ptr<ResourceBytes> mFontBytes;
    std::unique_ptr<cFontResource> mFont;
};

} // namespace

TEST_F(EditboxTest, TypedKeysAreEnteredOnceUntilTheKeyTimerRunsOut)
{
    Tap(key::kA);
    EXPECT_EQ(mBox->GetData(), u"a");
    EXPECT_EQ(mChanges, 1);
    Tap(kKeyS); // a different key is entered at once
    EXPECT_EQ(mBox->GetData(), u"as");
    Tap(kKeyS); // and the same one again, once let go
    EXPECT_EQ(mBox->GetData(), u"ass");
    EXPECT_EQ(mChanges, 3);
    // Held on over two frames within 0.25 s: still one.
    Hold(kKeyS, true);
    Step();
    Step();
    Hold(kKeyS, false);
    Step();
    EXPECT_EQ(mBox->GetData(), u"asss");
    mBox->SetText("as");

    // Held: once at first, then once more each time the timer runs out
    // (frames of 0.1 s: every third frame).
    Hold(kKeyD, true);
    for (int i = 0; i < 9; ++i)
        Step(0.1f);
    Hold(kKeyD, false);
    EXPECT_EQ(mBox->GetData(), u"asddd");
    EXPECT_EQ(mBox->GetText(), "asddd");
}

// However many keys come between two frames, each is entered in the
// order typed, with the Shift of its own moment; a key held on after them
// does not repeat before the key timer runs out.
TEST_F(EditboxTest, KeysTypedWithinOneFrameAreAllEnteredInOrder)
{
    const struct {
        const char* typed;
        const char* entered;
    } cases[] = {
        {"Cleopatra", "Cleopatra"},
        {"xyzw", "xyzw"},
        {"committee", "committee"},                            // doubled letters are two presses
        {"ab\bc", "ac"},                                       // Backspace where it was typed
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs"}, // 19 fit
    };
    for (const auto& c : cases) {
        mBox->SetData(u"");
        mChanges = 0;
        TypeWithinOneFrame(c.typed);
        EXPECT_EQ(mBox->GetText(), c.entered) << c.typed;
        EXPECT_EQ(mChanges, 1) << c.typed;
        Step(0.3f); // the key timer forgets the last key
    }

    mBox->SetData(u"");
    Hold(key::kA, true);
    Hold(kKeyS, true);
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(mBox->GetData(), u"as");
    for (int i = 0; i < 3; ++i)
        Step(0.1f);
    EXPECT_EQ(mBox->GetData(), u"ass") << "the last key typed repeats";
    Hold(key::kA, false);
    Hold(kKeyS, false);
}

TEST_F(EditboxTest, LengthLimitKeepsOneBelowMaxLength)
{
    mBox->SetText("abcdefghijklmnopqr"); // 18 characters
    Tap(key::kA);
    EXPECT_EQ(mBox->GetData().size(), 19u);
    Tap(kKeyS);
    EXPECT_EQ(mBox->GetData().size(), 19u) << "the twentieth character is refused";

    // Set from outside, the text is not cut.
    mBox->SetText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(mBox->GetData().size(), 26u);

    mBox->SetText("");
    mBox->GetProperties().SetString("max_length", "1");
    Tap(key::kA);
    EXPECT_EQ(mBox->GetData(), u"");
}

TEST_F(EditboxTest, BackspaceDeletesAndRepeatsWhileHeld)
{
    mBox->SetText("abcdef");
    mChanges = 0;
    Hold(key::kBackspace, true);
    Step();
    EXPECT_EQ(mBox->GetData(), u"abcde");
    Step(0.1f);
    EXPECT_EQ(mBox->GetData(), u"abcde") << "held: not again before the timer runs out";
    for (int i = 0; i < 3; ++i)
        Step(0.1f);
    EXPECT_EQ(mBox->GetData(), u"abcd");
    Hold(key::kBackspace, false);
    EXPECT_EQ(mChanges, 2);

    // On an empty text it changes nothing but still reports a change.
    mBox->SetData(u"");
    mChanges = 0;
    Step(0.3f);
    Tap(key::kBackspace);
    EXPECT_EQ(mBox->GetData(), u"");
    EXPECT_EQ(mChanges, 1);
}

TEST_F(EditboxTest, CapsUpperCasesOnlyLetters)
{
    mBox->GetProperties().SetString("caps", "true");
    Tap(key::kA);
    Tap(key::k1);
    EXPECT_EQ(mBox->GetData(), u"A1");
    // The held key compares as typed, so it does not repeat every frame.
    Hold(kKeyS, true);
    Step();
    Step();
    Hold(kKeyS, false);
    EXPECT_EQ(mBox->GetData(), u"A1S");
}

// Caps makes the Latin-1 and Windows-1252 letters the fonts hold capitals
// too; ß, which has none there, and what is no letter stay.
TEST_F(EditboxTest, CapsUpperCasesTheFontsLettersBeyondAToZ)
{
    EXPECT_EQ(ToUpperCopy(u"j\u00FCrgen wei\u00DF zo\u00EB \u00E0\u00FE\u00F7\u00FF\u0161\u017E\u0153 1@\u20AC"),
              u"J\u00DCRGEN WEI\u00DF ZO\u00CB \u00C0\u00DE\u00F7\u0178\u0160\u017D\u0152 1@\u20AC");
    mBox->GetProperties().SetString("caps", "true");
    mInput->TypeKey(0x1A, u'\u00FC');
    Step();
    mInput->SetKey(0x1A, false);
    Step();
    EXPECT_EQ(mBox->GetData(), u"\u00DC");
}

// A German player's name as the system's text gives it (the layout's ü
// and ß, AltGr+E's euro, AltGr+Q's '@', a dead key before é, a character
// that came without a key): every character the font holds goes in, in
// order; one it has no glyph for is refused, with no change and no
// repeat; AltGr+Q held repeats its '@', not a 'q'.
TEST_F(EditboxTest, TheSystemsCharactersGoInAndTheFontsGapsAreRefused)
{
    // With the fonts' line-height glyph.
    ASSERT_TRUE(UseFont(u"JrgenWizo\u00FC\u00DF\u00EB\u00E9@\u20AC" + std::u16string(1, char16_t(1))));

    auto type = [&](uint8_t code, char16_t text) {
        mInput->TypeKey(code, text);
        mInput->SetKey(code, false);
    };
    mInput->SetKey(key::kLeftShift, true);
    type(0x24, u'J');
    mInput->SetKey(key::kLeftShift, false);
    type(0x1A, u'\u00FC');
    type(0x13, u'r');
    type(0x22, u'g');
    type(0x12, u'e');
    type(0x31, u'n');
    type(key::kSpace, u' ');
    mInput->TypeText(u"\u0416\u00EB"); // Cyrillic Zhe, which the font lacks, then ë
    type(0x0D, 0);                     // the dead acute
    type(0x12, u'\u00E9');
    type(0x0C, u'\u00DF');
    mInput->TypeKey(key::kRightAlt, 0);
    type(0x12, u'\u20AC');
    Step();
    EXPECT_EQ(mBox->GetData(), u"J\u00FCrgen \u00EB\u00E9\u00DF\u20AC");
    EXPECT_EQ(mChanges, 1);

    // Refused alone: no change, and it does not repeat while held.
    Step(0.3f);
    mChanges = 0;
    mInput->TypeText(u"\u03A9");
    Step();
    EXPECT_EQ(mChanges, 0);
    EXPECT_EQ(mBox->GetData(), u"J\u00FCrgen \u00EB\u00E9\u00DF\u20AC");

    // AltGr still held: Q types '@', and held on repeats it.
    mBox->SetData(u"");
    mInput->TypeKey(key::kQ, u'@');
    for (int i = 0; i < 9; ++i)
        Step(0.1f);
    mInput->ReleaseAllKeys();
    Step();
    EXPECT_EQ(mBox->GetData(), u"@@@");
}

TEST_F(EditboxTest, TextRaisesOnChangeAndDataDoesNot)
{
    mBox->GetProperties().SetString("text", "h\xc3\xa9");
    EXPECT_EQ(mChanges, 1);
    EXPECT_EQ(mBox->GetData(), u"h\u00e9");
    EXPECT_EQ(mBox->GetProperties().GetString("text"), "h\xc3\xa9");
    EXPECT_EQ(Shown(), u"h\u00e9") << "the edit box's text shadows the component's";

    mBox->GetProperties().SetString("data", "plain");
    EXPECT_EQ(mChanges, 1);
    EXPECT_EQ(mBox->GetText(), "plain");
    EXPECT_EQ(Shown(), u"plain");
}

TEST_F(EditboxTest, CaretBlinksFromTheSecondFrameAndCanBeReplaced)
{
    mBox->SetText("ab");
    Step();
    EXPECT_FALSE(mBox->IsCaretShown());
    EXPECT_EQ(Shown(), u"ab");
    Step();
    EXPECT_TRUE(mBox->IsCaretShown());
    EXPECT_EQ(Shown(), u"ab_");
    Step(0.3f);
    Step(0.3f);
    EXPECT_TRUE(mBox->IsCaretShown()) << "the timer ran out in this frame's update";
    Step();
    EXPECT_FALSE(mBox->IsCaretShown()) << "half a second on, half a second off";
    EXPECT_EQ(Shown(), u"ab");

    mBox->GetProperties().SetString("cursor", "|x");
    EXPECT_EQ(mBox->GetCaretChar(), u'|');
    mBox->GetProperties().SetString("cursor", "");
    EXPECT_EQ(mBox->GetCaretChar(), u'\0');
}

TEST_F(EditboxTest, EveryEditboxInTheInputPassTakesTheSameKeys)
{
    auto* other = new cEditbox(cNameId("other"), mRoot);
    Hold(key::kA, true);
    Frame();
    mBox->ProcessInput();
    other->ProcessInput();
    Hold(key::kA, false);
    EXPECT_EQ(mBox->GetData(), u"a");
    EXPECT_EQ(other->GetData(), u"a");
    EXPECT_EQ(mScene->FindFactory(cNameId("editbox"))(cNameId("made"), mRoot)->GetType(), GetEditboxTypeKey());
}

// The game's fonts have glyphs for letters but none for the space, which the
// layout draws as the word gap: a name of two words keeps its space, and
// only a character the font cannot draw at all is left out.
TEST_F(EditboxTest, WithAFontTheSpaceStaysAndUndrawableCharactersGo)
{
    ASSERT_TRUE(UseFont(u"AnaBo"));

    TypeWithinOneFrame("Anna Boq");
    EXPECT_EQ(mBox->GetData(), u"Anna Bo");
}
