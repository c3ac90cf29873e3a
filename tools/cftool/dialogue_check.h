#pragma once
// The conversations of one dialog.xml as the dialogue manager reads them,
// and where a language pack's own dialog.xml departs from the game pack's.
// The game reads a language pack's file in place of the game pack's, so a
// dialogue it lacks is never played in that language, and one with other
// lines or speakers plays otherwise; a translation keeps both. Scripts
// start dialogues by name in every language, so one only the language
// pack holds is stale or unseen in English.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cftool/xml_elements.h"

class cXmlNode;

namespace cftool {

struct cDialogueLine {
    std::string speaker; // lower case, as the game names the speaker's window
    int line;
};

struct cDialogue {
    std::string location;
    std::string name;
    int line = 0; // of its first <dialogue>
    std::vector<cDialogueLine> lines;
};

struct cDialogueFile {
    // In the file's order. A second dialogue of one name in one location
    // adds its lines to the first's, as the game reads it.
    std::vector<cDialogue> dialogues;
    std::map<std::string, int> locations; // location -> the line of its first <location>
    std::vector<cXmlProblem> repeats;     // each dialogue written a second time
};

// `root` is the file's top element, parsed from `text`.
cDialogueFile ReadDialogues(const cXmlNode& root, std::string_view text);

// Each dialogue of the game pack's file (`game`, written at `gamePath`)
// that a language pack's file lacks, or holds with another number of lines
// or another speaker on a line: one finding each, at the language file's
// line (its location's, for a dialogue it lacks; none when it lacks the
// location too). Then each dialogue only the language pack's file holds,
// at its own line.
std::vector<cXmlProblem> CompareDialogues(const cDialogueFile& game, const std::string& gamePath,
                                          const cDialogueFile& language);

} // namespace cftool
