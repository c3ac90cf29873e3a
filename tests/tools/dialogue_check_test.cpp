// A language pack's dialog.xml beside the game pack's, as cftool check
// compares them: the conversations are read as the dialogue manager reads
// them (a dialogue written twice is one, any element below a dialogue is a
// line, speakers in any case), and each dialogue the language's file lacks
// or plays otherwise is one finding at its line there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"

// Built into cftool alone; the test builds it itself.
#include "tools/cftool/dialogue_check.cpp"
#include "tests/tools/xml_problems_shown.h"

namespace {

// Parses dialogue files from strings and checks the findings that come from comparing a language's
// conversations with the game's. The text goes through a memory stream into an XML document,
// ReadDialogues turns that into a list of dialogues, and CompareDialogues sets two such lists
// against each other. The table test shortens the findings with ShownProblems, which cuts them at
// their first colon; the two tests after it therefore look at the full wording and at the parsed
// lists themselves.
cftool::cDialogueFile ReadDialogueText(const std::string& text)
{
    cMemoryStream stream;
    stream.Write(text.data(), uint32_t(text.size()));
    // Writing leaves the position at the end, and the document is read from the current position.
    stream.Seek(0, cDataStream::kSeekBegin);
    const cXmlDocument document(stream);
    // The stream and the document end with this function, and callers pass temporary strings, so
    // the result has to hold its own copies of the names it keeps.
    return cftool::ReadDialogues(document.root, text);
}

// The game pack's conversations: two dialogues of one location, the
// first written in two parts, and a second location.
const char* const kGameDialogues = R"(<dialog>
	<location name="hall">
		<dialogue name="arrival">
			<line name="Butler" text="Welcome."/>
			<line name="maid" text="Hello."/>
		</dialogue>
		<dialogue name="done">
			<line name="maid" text="All found."/>
		</dialogue>
		<dialogue name="arrival">
			<line name="butler" text="Look around."/>
		</dialogue>
	</location>
	<location name="cellar">
		<dialogue name="dark">
			<line name="maid" text="Dark here."/>
		</dialogue>
	</location>
</dialog>)";

TEST(DialogueCheck, LanguageFileIsComparedDialogueByDialogue)
{
    const struct {
        const char* why;
        const char* language;
        const char* shown;
    } cases[] = {
        {"translated line for line, one dialogue in one part, speakers in another case",
         R"(<dialog>
	<location name="cellar">
		<dialogue name="dark"><line name="MAID" text="Dunkel."/></dialogue>
	</location>
	<location name="hall">
		<dialogue name="arrival">
			<line name="butler" text="Willkommen."/>
			<line name="maid" text="Hallo."/>
			<line name="butler" text="Sehen Sie sich um."/>
		</dialogue>
		<dialogue name="done"><line name="maid" text="Alles."/></dialogue>
	</location>
</dialog>)",
         ""},
        {"dialogues only the language file holds: in a known location, in one the game pack lacks, one written twice "
         "(at its first start, once)",
         R"(<dialog>
	<location name="cellar">
		<dialogue name="dark"><line name="maid" text="Dunkel."/></dialogue>
		<dialogue name="extra"><line name="maid" text="Noch."/></dialogue>
	</location>
	<location name="hall">
		<dialogue name="arrival">
			<line name="butler" text="Willkommen."/>
			<line name="maid" text="Hallo."/>
			<line name="butler" text="Sehen Sie sich um."/>
		</dialogue>
		<dialogue name="done"><line name="maid" text="Alles."/></dialogue>
	</location>
	<location name="attic">
		<dialogue name="dusty"><line name="maid" text="Staubig."/></dialogue>
		<dialogue name="dusty"><line name="maid" text="Sehr."/></dialogue>
	</location>
</dialog>)",
         "4: the dialogue 'extra' of 'cellar' is not in game/dialog.xml\n"
         "15: the dialogue 'dusty' of 'attic' is not in game/dialog.xml\n"},
        {"a dialogue missing (at its location's line), a location missing (no line, one finding a dialogue), a name "
         "in another case is another dialogue",
         R"(<dialog>

	<location name="hall">
		<dialogue name="Arrival">
			<line name="butler" text="Willkommen."/>
			<line name="maid" text="Hallo."/>
			<line name="butler" text="Sehen Sie sich um."/>
		</dialogue>
	</location>
</dialog>)",
         "3: no dialogue 'arrival' of the location 'hall', which game/dialog.xml (line 3) holds\n"
         "3: no dialogue 'done' of the location 'hall', which game/dialog.xml (line 7) holds\n"
         "0: no dialogue 'dark' of the location 'cellar', which game/dialog.xml (line 15) holds\n"
         "4: the dialogue 'Arrival' of 'hall' is not in game/dialog.xml\n"},
        {"a line missing, a line too many (any element is a line), a speaker changed (at that line)",
         R"(<dialog>
	<location name="hall">
		<dialogue name="arrival">
			<line name="butler" text="Willkommen."/>
			<line name="maid" text="Hallo."/>
		</dialogue>
		<dialogue name="done">
			<line name="maid" text="Alles."/>
			<lines name="maid" text="Wirklich."/>
		</dialogue>
	</location>
	<location name="cellar">
		<dialogue name="dark">
			<line name="butler" text="Dunkel."/>
		</dialogue>
	</location>
</dialog>)",
         "3: the dialogue 'arrival' of 'hall' has 2 lines, not 3 as in game/dialog.xml (line 3)\n"
         "7: the dialogue 'done' of 'hall' has 2 lines, not 1 as in game/dialog.xml (line 7)\n"
         "14: the dialogue 'dark' of 'cellar'\n"},
        {"two speakers swapped: the first line that differs",
         R"(<dialog>
	<location name="hall">
		<dialogue name="arrival">
			<line name="butler" text="Willkommen."/>
			<line name="butler" text="Sehen Sie sich um."/>
			<line name="maid" text="Hallo."/>
		</dialogue>
		<dialogue name="done"><line name="maid" text="Alles."/></dialogue>
	</location>
	<location name="cellar">
		<dialogue name="dark"><line name="maid" text="Dunkel."/></dialogue>
	</location>
</dialog>)",
         "5: the dialogue 'arrival' of 'hall'\n"},
    };
    // The game's text is parsed once for all cases. It writes 'arrival' twice, yet the first case
    // expects no finding: repeats are kept in the parsed file and are not part of the comparison.
    const cftool::cDialogueFile game = ReadDialogueText(kGameDialogues);
    for (const auto& c : cases)
        EXPECT_EQ(ShownProblems(cftool::CompareDialogues(game, "game/dialog.xml", ReadDialogueText(c.language))),
                  c.shown)
            << c.why;
}

TEST(DialogueCheck, SpeakerFindingNamesBothSpeakersAndLines)
{
    const cftool::cDialogueFile game = ReadDialogueText(kGameDialogues);
    const std::vector<cftool::cXmlProblem> problems =
        cftool::CompareDialogues(game, "game/dialog.xml", ReadDialogueText(R"(<dialog>
	<location name="hall">
		<dialogue name="arrival">
			<line name="butler" text="Willkommen."/>
			<line name="maid" text="Hallo."/>
			<line name="Cook" text="Sehen Sie sich um."/>
		</dialogue>
		<dialogue name="done"><line name="maid" text="Alles."/></dialogue>
	</location>
	<location name="cellar"><dialogue name="dark"><line name="maid" text="Dunkel."/></dialogue></location>
</dialog>)"));
    // Fatal, because the checks below index the first finding.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 6);
    EXPECT_EQ(problems[0].what, "the dialogue 'arrival' of 'hall': line 3 is spoken by 'cook', not 'butler' as in "
                                "game/dialog.xml (line 11)");
}

TEST(DialogueCheck, DialogueWrittenTwiceIsOneAndNamedAtItsSecondStart)
{
    const cftool::cDialogueFile game = ReadDialogueText(kGameDialogues);
    // Four dialogue elements give three entries, since the second 'arrival' joins the first.
    ASSERT_EQ(game.dialogues.size(), 3u);
    EXPECT_EQ(game.dialogues[0].lines.size(), 3u);
    EXPECT_EQ(game.dialogues[0].lines[2].speaker, "butler");
    EXPECT_EQ(game.dialogues[0].lines[2].line, 11);
    ASSERT_EQ(game.repeats.size(), 1u);
    EXPECT_EQ(game.repeats[0].line, 10);
    EXPECT_EQ(game.repeats[0].what,
              "the dialogue 'arrival' of 'hall' is written twice (first at line 3): the game plays the two as one");
}

} // namespace
