/*
 * Finds, by plain text search, the literal arguments of known calls in a line of script and the
 * function names a script's text defines. A table of rules says which argument positions of which
 * function matter and what they name. FindLiteralArguments looks for each rule's function, has
 * LiteralArguments split the call, and keeps the covered arguments that are not empty. Functions
 * with several meaningful positions have several rules, so one call can be matched more than once.
 */
#include "tools/cftool/script_calls.h"

#include <cctype>

namespace cftool {

namespace {

// kObject: an object of the location whose script it is; kResource: any
// resource of the content (a sound, a location, a movie, a minigame, a
// comic); kParticle: a particle template file. Text keys, in every
// language pack: kTooltip (LOCATION.tooltip.KEY, of the top location for a
// close-up's script), kTask (tasks.tasks.KEY), kItem (inventory.inventory.
// ITEM, and its picture: the item of the model "inventory" named after
// the "#" or else the item), kText (three arguments: the whole key),
// kPanelText (two arguments: LOCATION.GROUP.KEY). kDialogue: a dialogue
// of dialog.xml for the location (the top one for a close-up's script);
// kHandler: "LOCATION.FUNCTION", a function of that location's script;
// kFunction: a function of the script itself.
const cArgRule kArgRules[] = {
    {"loc_show", 3, true, cArgKind::kObject},
    {"loc_enable", 3, true, cArgKind::kObject},
    {"loc_hint", 2, false, cArgKind::kObject},
    {"loc_del_hint", 2, false, cArgKind::kObject},
    {"loc_fade", 3, true, cArgKind::kObject},
    {"loc_is_visible", 2, true, cArgKind::kObject},
    {"loc_is_enabled", 2, true, cArgKind::kObject},
    {"loc_ispy_add", 2, true, cArgKind::kObject},
    {"game_sound", 1, false, cArgKind::kResource},
    {"loc_ambient", 2, false, cArgKind::kResource},
    {"loc_music", 2, false, cArgKind::kResource},
    {"game_location_run", 1, false, cArgKind::kResource},
    {"game_movie", 1, false, cArgKind::kResource},
    {"loc_game", 2, false, cArgKind::kResource},
    {"loc_sub_loc", 2, false, cArgKind::kResource},
    {"game_comics_run", 2, true, cArgKind::kResource},
    {"game_play_particle", 1, false, cArgKind::kParticle},
    {"game_play_particle_item", 1, false, cArgKind::kParticle},
    {"game_play_particle_item", 2, false, cArgKind::kObject},
    {"game_add_tooltip", 1, false, cArgKind::kTooltip},
    {"game_add_task", 1, false, cArgKind::kTask},
    {"game_update_inventory", 1, false, cArgKind::kItem},
    {"game_in_inventory", 1, false, cArgKind::kItem},
    {"game_items_found", 2, true, cArgKind::kItem},
    {"loc_print", 1, false, cArgKind::kText},
    {"game_minigame_panel", 2, false, cArgKind::kPanelText},
    {"game_add_dialog", 1, false, cArgKind::kDialogue},
    {"game_add_dialog", 2, false, cArgKind::kHandler},
    {"game_set_event", 2, false, cArgKind::kHandler},
    {"game_items_found", 1, false, cArgKind::kHandler},
    {"game_movie", 2, false, cArgKind::kHandler},
    {"game_comics_run", 1, false, cArgKind::kHandler},
    {"loc_game", 3, false, cArgKind::kHandler},
    {"loc_set_action", 3, false, cArgKind::kFunction},
    {"loc_set_timer", 3, false, cArgKind::kFunction},
    {"loc_play_anim", 3, false, cArgKind::kFunction},
    {"loc_set_state", 2, false, cArgKind::kFunction},
    {"loc_set_state", 3, false, cArgKind::kFunction},
    {"loc_set_state", 5, false, cArgKind::kFunction},
};

bool IsWordChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

std::vector<std::string> LiteralArguments(const std::string& line, size_t at, bool& closed)
{
    // Starts with one empty argument, so a call with nothing between its brackets gives {""} and
    // not an empty list.
    std::vector<std::string> args(1);
    // Both flags describe the current argument: literal once a quoted text was seen, other once
    // anything but a quoted text or blanks was. For ("a", x, "b" .. y) the result is {"a", "",
    // ""}.
    bool literal = false, other = false;
    int depth = 0;
    closed = false;
    for (size_t i = at; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            const size_t end = line.find(c, i + 1);
            if (end == std::string::npos)
                return args;
            // Takes a literal only as the first thing in its argument and outside nested brackets,
            // so the "k" in f("k") is not mistaken for an argument of the outer call.
            if (depth == 0 && !literal && !other)
                args.back() = line.substr(i + 1, end - i - 1);
            literal = true;
            // Jumps to the closing quote, so commas and brackets inside the text do not split the
            // call.
            i = end;
        } else if (c == '(' || c == '{') {
            ++depth;
            other = true;
        } else if ((c == ')' || c == '}') && depth > 0) {
            // This closes a nested bracket; at depth 0 a ")" falls through to the next branch and
            // ends the call.
            --depth;
        } else if (c == ')') {
            closed = true;
            break;
        } else if (c == ',' && depth == 0) {
            // An argument that mixes a literal with something else is not known as text, so what
            // was stored for it is dropped.
            if (other)
                args.back().clear();
            args.emplace_back();
            literal = other = false;
        } else if (c != ' ' && c != '\t') {
            other = true;
        }
    }
    // The last argument has no comma after it and needs the same clearing, also when the line ends
    // before the call does.
    if (other)
        args.back().clear();
    return args;
}

std::vector<cScriptCall> FindLiteralArguments(const std::string& line)
{
    std::vector<cScriptCall> calls;
    // Results come grouped by rule, not by place in the line. For game_items_found("a.f", "key",
    // "lamp") the item rule gives indexes 1 and 2, and the handler rule, further down the table,
    // gives index 0.
    for (const cArgRule& rule : kArgRules) {
        const std::string call = std::string(rule.function) + "(";
        for (size_t at = line.find(call); at != std::string::npos; at = line.find(call, at + 1)) {
            // Skips a match that is the tail of a longer name, as loc_show( is in my_loc_show(.
            if (at > 0 && IsWordChar(line[at - 1]))
                continue;
            bool closed = false;
            const std::vector<std::string> args = LiteralArguments(line, at + call.size(), closed);
            // Rules count arguments from 1 and the stored index from 0, hence i - 1. A call with
            // fewer arguments than rule.first adds nothing.
            for (size_t i = size_t(rule.first); i <= args.size(); ++i) {
                if (!rule.rest && i != size_t(rule.first))
                    break;
                // The pointer to the rule stays valid because kArgRules is a static table.
                if (!args[i - 1].empty())
                    calls.push_back({&rule, args, i - 1});
            }
        }
    }
    return calls;
}

std::set<std::string> DefinedFunctions(const std::string& text)
{
    std::set<std::string> names;
    // Cuts out the word that starts at a position or, with back set, the one that ends just before
    // it. It gives "" when no word character is there.
    auto word = [&text](size_t at, bool back) {
        size_t begin = at, end = at;
        if (back) {
            while (begin > 0 && IsWordChar(text[begin - 1]))
                --begin;
        } else {
            while (end < text.size() && IsWordChar(text[end]))
                ++end;
        }
        return text.substr(begin, end - begin);
    };
    for (size_t at = text.find("function"); at != std::string::npos; at = text.find("function", at + 8)) {
        if (at > 0 && IsWordChar(text[at - 1]))
            continue;
        const size_t after = text.find_first_not_of(" \t", at + 8);
        // At least one blank must follow the keyword, which rules out "function(" and longer words
        // such as "functional".
        if (after != std::string::npos && after > at + 8)
            names.insert(word(after, false));
        size_t before = at;
        while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
            --before;
        // Looks back over blanks for an assignment: in "open = function(" the "=" is found first,
        // then the word before it, "open".
        if (before > 0 && text[before - 1] == '=') {
            size_t name = before - 1;
            while (name > 0 && (text[name - 1] == ' ' || text[name - 1] == '\t'))
                --name;
            names.insert(word(name, true));
        }
    }
    // An anonymous "function (" or a comparison "== function" yields an empty word, which is
    // removed here once for all cases.
    names.erase(std::string());
    return names;
}

} // namespace cftool
