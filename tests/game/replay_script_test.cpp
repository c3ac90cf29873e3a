/*
 * Feeds the replay parser from two tables, one of lines that must become steps and one of lines
 * that must be refused with a given message. It then loads scripts by path, where a parse error
 * gets the path in front of the parser's own message. Last come the lookups from characters and
 * key names to key codes. The tests share no state, as each builds its own step lists and error
 * texts.
 */
#include "sources/replay/replay_script.h"

#include "platform/input/key_codes.h"
#include "sources/replay/replay_keyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Kind = cReplayStep::Kind;

// A one-line script and the step it must become. The point stays 0, 0 for steps that take none,
// and the argument stays empty for steps that carry no text.
struct Good {
    const char* text;
    Kind kind;
    int frame;
    int32_t x, y;
    const char* argument; // the step's text
};

TEST(ReplayScript, EachStepReadsItsWords)
{
    // One blank ends the word "text" and what follows is typed as it stands, so a second blank
    // belongs to the text. Elsewhere blanks and tabs only separate words. 1023 and 767 are
    // accepted here, while the table of bad lines has 1024 refused as X.
    const Good cases[] = {
        {"0 move 0 0", Kind::kMove, 0, 0, 0, ""},
        {"12 down 1023 767", Kind::kDown, 12, 1023, 767, ""},
        {"  5\tup 10 20  ", Kind::kUp, 5, 10, 20, ""},
        {"3 click 512 384 # the middle", Kind::kClick, 3, 512, 384, ""},
        {"3 rdown 1 2", Kind::kRightDown, 3, 1, 2, ""},
        {"3 rup 1 2", Kind::kRightUp, 3, 1, 2, ""},
        {"7 key Escape", Kind::kKey, 7, 0, 0, "Escape"},
        {"7 key left shift", Kind::kKey, 7, 0, 0, "left shift"},
        {"7 text Hello, World #1", Kind::kText, 7, 0, 0, "Hello, World #1"}, // text keeps "#"
        {"7 text  two blanks", Kind::kText, 7, 0, 0, " two blanks"},
        {"9 shot out/menu.PNG", Kind::kShot, 9, 0, 0, "out/menu.PNG"},
        {"9 quit", Kind::kQuit, 9, 0, 0, ""},
        {"9 quit # done", Kind::kQuit, 9, 0, 0, ""},
        {"9 click-object btn_ok", Kind::kClickObject, 9, 0, 0, "btn_ok"},
        {"9 seed 4294967295", Kind::kSeed, 9, 0, 0, "4294967295"},
        {"+4 move 1 1", Kind::kMove, 4, 1, 1, ""}, // relative to frame 0
    };
    for (const Good& c : cases) {
        std::vector<cReplayStep> steps;
        std::string error;
        ASSERT_TRUE(ParseReplayScript(c.text, steps, error)) << c.text << ": " << error;
        // Stops the test on a wrong count, since the checks below read steps[0] and an empty list
        // has none.
        ASSERT_EQ(steps.size(), 1u) << c.text;
        EXPECT_EQ(steps[0].kind, c.kind) << c.text;
        EXPECT_EQ(steps[0].frame, c.frame) << c.text;
        EXPECT_EQ(steps[0].x, c.x) << c.text;
        EXPECT_EQ(steps[0].y, c.y) << c.text;
        EXPECT_EQ(steps[0].text, c.argument) << c.text;
        EXPECT_EQ(steps[0].line, 1) << c.text;
    }
}

TEST(ReplayScript, CommentsAndBlankLinesAreSkippedAndRelativeFramesAddUp)
{
    const char* text = "# a replay\n"
                       "\n"
                       "10 move 1 2\r\n"
                       "   # indented comment\n"
                       "+5 click 3 4\n"
                       "+0 key F5\n"
                       "40 quit\n";
    std::vector<cReplayStep> steps;
    std::string error;
    ASSERT_TRUE(ParseReplayScript(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].frame, 10);
    EXPECT_EQ(steps[0].y, 2); // the carriage return is no part of Y
    EXPECT_EQ(steps[1].frame, 15);
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_EQ(steps[2].frame, 15);
    // F5 lies four codes after F1, as the function keys have consecutive codes.
    EXPECT_EQ(steps[2].keyCode, platform::key::kF1 + 4);
    EXPECT_EQ(steps[3].frame, 40);
    EXPECT_EQ(steps[3].line, 7);
}

struct Bad {
    const char* text;
    const char* error;
};

TEST(ReplayScript, ABadLineIsReportedWithItsNumber)
{
    const Bad cases[] = {
        {"0 move 1 1\nmove 1 1", "line 2: 'move' is no frame number"},
        {"0 move 1 1\n\n# c\n-3 move 1 1", "line 4: '-3' is no frame number"},
        {"x1 quit", "line 1: 'x1' is no frame number"},
        {"+ quit", "line 1: '+' is no frame number"},
        {"5", "line 1: a frame and a step are needed"},
        {"5 jump 1 1", "line 1: unknown step 'jump'"},
        {"5 Move 1 1", "line 1: unknown step 'Move'"},
        {"5 move 1", "line 1: move needs X and Y"},
        {"5 click 1 2 3", "line 1: click needs X and Y"},
        {"5 down 1.5 2", "line 1: down needs X and Y"},
        {"5 up 1024 0", "line 1: the point lies outside"},
        {"5 rdown 0 -1", "line 1: the point lies outside"},
        {"5 key", "line 1: key needs a key name"},
        {"5 key NoSuchKey", "line 1: no key is named 'NoSuchKey'"},
        {"5 text", "line 1: text needs something to type"},
        {"5 text caf\xc3\xa9", "line 1: no key types"},
        {"5 shot", "line 1: shot needs one file name"},
        {"5 shot a.bmp", "line 1: a shot is a .png file"},
        {"5 shot a b.png", "line 1: shot needs one file name"},
        {"5 quit now", "line 1: quit takes nothing more"},
        {"5 click-object", "line 1: click-object needs one object name"},
        {"5 seed", "line 1: seed needs one number from 0 to 4294967295"},
        {"5 seed -1", "line 1: seed needs one number from 0 to 4294967295"},
        {"5 seed 4294967296", "line 1: seed needs one number from 0 to 4294967295"},
        {"5 seed 7 8", "line 1: seed needs one number from 0 to 4294967295"},
        {"20 move 1 1\n10 move 1 1", "line 2: frame 10 comes before the previous line's frame 20"},
        {"99999999999 quit", "line 1: '99999999999' is no frame number"},
        {"+5184000 quit\n+1 quit", "line 2: frame too large"},
    };
    for (const Bad& c : cases) {
        std::vector<cReplayStep> steps;
        std::string error;
        EXPECT_FALSE(ParseReplayScript(c.text, steps, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check. A row may therefore leave out the end of a long message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(ReplayScript, AFileThatCannotBeReadIsNamed)
{
    std::vector<cReplayStep> steps;
    std::string error;
    EXPECT_FALSE(LoadReplayScript("/nonexistent/none.replay", steps, error));
    EXPECT_EQ(error, "cannot open the replay file '/nonexistent/none.replay'");

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "cf_replay_script_test.replay";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path) << "0 move 1 1\n1 fly\n";
    EXPECT_FALSE(LoadReplayScript(path.string(), steps, error));
    EXPECT_EQ(error, path.string() + ": line 2: unknown step 'fly'");
    std::filesystem::remove(path);
}

TEST(ReplayKeyboard, CharactersAreTypedWithAndWithoutShift)
{
    struct Stroke {
        char16_t c;
        uint8_t key;
        bool shift;
    };
    const Stroke strokes[] = {
        {u'a', platform::key::kA, false},     {u'A', platform::key::kA, true},
        {u'1', platform::key::k1, false},     {u'!', platform::key::k1, true},
        {u' ', platform::key::kSpace, false}, {u'0', platform::key::k0, false}, // the main row, not the keypad
    };
    for (const Stroke& s : strokes) {
        const cReplayKeystroke stroke = ReplayKeystrokeFor(s.c);
        EXPECT_EQ(stroke.keyCode, s.key) << char(s.c);
        EXPECT_EQ(stroke.shift, s.shift) << char(s.c);
    }
    // Key code 0 means that no key was found, for a character as well as for a name.
    EXPECT_EQ(ReplayKeystrokeFor(u'\u00e9').keyCode, 0);
    // Key names match in any case, unlike step words, where "Move" is refused.
    EXPECT_EQ(ReplayKeyCode("escape"), platform::key::kEscape);
    EXPECT_EQ(ReplayKeyCode("Return"), platform::key::kEnter);
    EXPECT_EQ(ReplayKeyCode(""), 0);
}

} // namespace
