#include "basic/source/win32/text_helpers.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, WordsAtBlanksAndTabs)
{
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"-location room -debug 1", {"-location", "room", "-debug", "1"}},
        {"  -location\t room\t\t-debug   1  ", {"-location", "room", "-debug", "1"}},
        {"", {}},
        {" \t ", {}},
        {"single", {"single"}},
        // A stretch keeps none of its characters and emits the word before it.
        {"-pack \"a b\" x", {"-pack", "", "x"}},
        {"key=value= next", {"key", "next"}},
        {"key=value next", {"key"}},
        {"\"\"", {""}},
        // A stretch left open at the end: the word before it still counts.
        {"word\"open", {"word"}},
    };
    for (const Case& c : cases) {
        Words words;
        SplitCommandLine(words, c.line);
        EXPECT_EQ(words, c.words) << "line: '" << c.line << "'";
    }
}

TEST(SplitCommandLine, AppendsToWhatIsThere)
{
    Words words{"first"};
    SplitCommandLine(words, "second");
    EXPECT_EQ(words, (Words{"first", "second"}));
}

TEST(TextHelpers, TrimText)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"   ", ""},
        {"", ""},
        {" \t\r\n a b \x01\x1f", "a b"},
        {std::string("\0x\0", 3), "x"},
        {"\x7f"
         "a",
         "\x7f"
         "a"},
        {"\xc3\xa9 ", "\xc3\xa9"},
    };
    for (Case& c : cases) {
        std::string text = c.in;
        TrimText(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(TextHelpers, ReplaceAllText)
{
    std::string text = "a/b/c";
    ReplaceAllText(text, "/", "\\");
    EXPECT_EQ(text, "a\\b\\c");
    // The search goes on after each replacement, so it never loops.
    text = "aaa";
    ReplaceAllText(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    text = "abc";
    ReplaceAllText(text, "", "x");
    EXPECT_EQ(text, "abc");
    ReplaceAllText(text, "abc", "");
    EXPECT_EQ(text, "");
}

TEST(TextHelpers, Utf8ToWide)
{
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"\x41\xC3\xA9", u"A\u00E9"},
        {"\xE2\x82\xAC!", u"\u20AC!"},
        {"", u""},
        // An invalid lead byte appends U+FFFD and ends the text.
        {"a\x80z", u"a\uFFFD"},
        // A sequence cut short by the end of the text or a zero byte ends it.
        {"a\xC3", u"a"},
        {"a\xE2\x82", u"a"},
        {std::string("a\xC3\0b", 4), u"a"},
        {std::string("ab\0cd", 5), u"ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWide(c.in), c.out);
}

TEST(TextHelpers, ToLowerWideChangesAsciiOnly)
{
    EXPECT_EQ(ToLowerWide(u"AbC-Z\u00C9"), u"abc-z\u00C9");
}

TEST(TextHelpers, FormatString)
{
    EXPECT_EQ(FormatString("%s(%i): %05.2f", "f", -3, 1.5), "f(-3): 01.50");
    // Longer than the old fixed buffer: nothing is cut.
    const std::string big(1500, 'x');
    EXPECT_EQ(FormatString("%s!", big.c_str()), big + "!");
}

TEST(TextHelpers, FormatWString)
{
    EXPECT_EQ(FormatWString(u"FPS: %f, tri: %i, dip: %i", 59.5, 0, 0), u"FPS: 59.500000, tri: 0, dip: 0");
    EXPECT_EQ(FormatWString(u"[%5s|%-3s|%.2s]", u"ab", u"c", u"\u00E9xyz"), u"[   ab|c  |\u00E9x]");
    EXPECT_EQ(FormatWString(u"%c%%%lld %x %*d", u'\u20AC', 1234567890123ll, 255u, 4, 7),
              u"\u20AC%1234567890123 ff    7");
}

} // namespace
