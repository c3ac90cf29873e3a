/*
 * Turns a parsed dialogue file into a flat list that remembers source lines, then compares two
 * such lists. ReadDialogues walks the XML nodes and the raw text side by side: the nodes give the
 * names and speakers, the tag scanner gives the line numbers, so both have to advance in step.
 * CompareDialogues pairs dialogues by location and name together and looks at presence, number of
 * lines and speakers, not at the spoken text. Findings are returned rather than printed.
 */
#include "tools/cftool/dialogue_check.h"

#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_node.h"

#include <set>

namespace cftool {

cDialogueFile ReadDialogues(const cXmlNode& root, std::string_view text)
{
    cDialogueFile file;
    cStartTags tags(text);
    // The root's tag is consumed first, although its line is not needed, so that the next call
    // starts behind it. Every named element visited below makes exactly one call, in document
    // order; skipping or adding one would shift the line numbers that follow.
    tags.Next(root.name.GetString());
    std::map<std::string, size_t> known; // "location\tdialogue" -> its place in file.dialogues
    for (const cXmlNode* location = root.firstChild; location; location = location->next) {
        if (!location->name.IsValid())
            continue;
        const int locationLine = tags.Next(location->name.GetString());
        const std::string place = GetXmlAttributeText(location, "name", "");
        // emplace keeps an existing entry, so a location written twice stays at the line of its
        // first element.
        file.locations.emplace(place, locationLine);
        for (const cXmlNode* element = location->firstChild; element; element = element->next) {
            if (!element->name.IsValid())
                continue;
            const int line = tags.Next(element->name.GetString());
            const std::string name = GetXmlAttributeText(element, "name", "");
            // `at` leads to the first dialogue with this key whether or not this one is new. The
            // map stores an index because push_back may move the dialogues in memory, which would
            // leave a pointer dangling.
            const auto [at, fresh] = known.emplace(place + "\t" + name, file.dialogues.size());
            if (fresh)
                file.dialogues.push_back({place, name, line, {}});
            else
                file.repeats.push_back(
                    {line, "the dialogue '" + name + "' of '" + place + "' is written twice (first at line " +
                               std::to_string(file.dialogues[at->second].line) + "): the game plays the two as one"});
            // Taken after the push_back above, and nothing is added to file.dialogues while it is
            // in use, so the reference stays valid.
            cDialogue& dialogue = file.dialogues[at->second];
            // Every element below a dialogue is a line to the game.
            for (const cXmlNode* child = element->firstChild; child; child = child->next)
                if (child->name.IsValid()) {
                    const int childLine = tags.Next(child->name.GetString());
                    dialogue.lines.push_back({LowerCase(GetXmlAttributeText(child, "name", "")), childLine});
                }
        }
    }
    return file;
}

namespace {

std::string Lines(size_t count)
{
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

} // namespace

std::vector<cXmlProblem> CompareDialogues(const cDialogueFile& game, const std::string& gamePath,
                                          const cDialogueFile& language)
{
    // The pointers lead into language.dialogues, which does not change during the call.
    std::map<std::string, const cDialogue*> translated;
    for (const cDialogue& dialogue : language.dialogues)
        translated.emplace(dialogue.location + "\t" + dialogue.name, &dialogue);
    std::vector<cXmlProblem> problems;
    for (const cDialogue& dialogue : game.dialogues) {
        const std::string what = "the dialogue '" + dialogue.name + "' of '" + dialogue.location + "'";
        const std::string there = gamePath + " (line " + std::to_string(dialogue.line) + ")";
        const auto found = translated.find(dialogue.location + "\t" + dialogue.name);
        if (found == translated.end()) {
            const auto location = language.locations.find(dialogue.location);
            problems.push_back({location == language.locations.end() ? 0 : location->second,
                                "no dialogue '" + dialogue.name + "' of the location '" + dialogue.location +
                                    "', which " + there + " holds: the game in this language never plays it"});
            continue;
        }
        const cDialogue& own = *found->second;
        // Equal counts are what lets the loop below use one index for both lists. When they differ
        // the speakers are not compared, since one missing line would shift all those after it.
        if (own.lines.size() != dialogue.lines.size()) {
            problems.push_back({own.line, what + " has " + Lines(own.lines.size()) + ", not " +
                                              std::to_string(dialogue.lines.size()) + " as in " + there});
            continue;
        }
        for (size_t i = 0; i < own.lines.size(); ++i)
            if (own.lines[i].speaker != dialogue.lines[i].speaker) {
                problems.push_back({own.lines[i].line, what + ": line " + std::to_string(i + 1) + " is spoken by '" +
                                                           own.lines[i].speaker + "', not '" +
                                                           dialogue.lines[i].speaker + "' as in " + gamePath +
                                                           " (line " + std::to_string(dialogue.lines[i].line) + ")"});
                break;
            }
    }
    // Scripts start a dialogue by its name, the same in every language, so
    // one the game pack lacks was renamed or removed there, or is never
    // played without this language.
    std::set<std::string> played;
    // The same key as above, now used the other way round: a language dialogue whose key is absent
    // from this set has no counterpart in the game's file.
    for (const cDialogue& dialogue : game.dialogues)
        played.insert(dialogue.location + "\t" + dialogue.name);
    for (const cDialogue& own : language.dialogues)
        if (!played.count(own.location + "\t" + own.name))
            problems.push_back({own.line, "the dialogue '" + own.name + "' of '" + own.location + "' is not in " +
                                              gamePath +
                                              ": left over from one renamed or removed there, or one the game "
                                              "never plays in English"});
    return problems;
}

} // namespace cftool
