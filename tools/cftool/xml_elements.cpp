/*
 * Checks the game's XML files against tables of what their readers take, and finds slips in the
 * raw text that the parsed tree no longer shows. ScanTags is the one scanner of raw text;
 * cStartTags, UnquotedValues and InnermostOpenElement each give it a visitor. CheckGameFile walks
 * the parsed tree beside the rules and takes each element's line from cStartTags. That list is
 * only searched forwards, so the walk has to keep to document order.
 */
#include "tools/cftool/xml_elements.h"

#include "basic/source/xml/xml_node.h"

#include <algorithm>
#include <cstring>

namespace cftool {

namespace {

// An element a reader takes, with the attributes it reads, the elements it
// reads below it and the attributes it cannot do without (a text item with
// no text shows empty; a font with no id takes the place of font 0).
struct cElementRule {
    const char* name;
    std::vector<const char*> attributes;
    std::vector<cElementRule> children;
    // These names stand in attributes as well. The two lists are checked apart, so a name given
    // only here would be reported as unknown when present.
    std::vector<const char*> required;
};

// The top element's own name is never read; its children are.
const cElementRule& RuleOf(cGameFile kind)
{
    // The tables are built at the first call and live until the program ends, so the references
    // returned here and the name pointers taken from them stay good. Each entry reads name,
    // attributes, children, required.
    static const cElementRule config{
        "config",
        {},
        {{"fonts", {}, {{"font", {"id", "name"}, {}, {"id", "name"}}}, {}},
         {"cursors", {"scene"}, {{"cursor", {"name", "res_id", "animation", "speed"}, {}, {"name", "res_id"}}}, {}},
         {"texts", {}, {{"text", {"name"}, {}, {"name"}}}, {}},
         {"title", {"name"}, {}, {"name"}}},
        {}};
    static const cElementRule dialog{
        "dialog",
        {},
        {{"location",
          {"name"},
          {{"dialogue", {"name"}, {{"line", {"name", "text"}, {}, {"name", "text"}}}, {"name"}}},
          {"name"}}},
        {}};
    static const cElementRule texts{
        "resource",
        {"name", "type"},
        {{"chapter",
          {"name"},
          {{"section", {"name"}, {{"item", {"name", "text"}, {}, {"name", "text"}}}, {"name"}}},
          {"name"}}},
        {}};
    static const cElementRule subtitles{
        "subtitles", {}, {{"item", {"start", "end", "title"}, {}, {"start", "end", "title"}}}, {}};
    switch (kind) {
    case cGameFile::kConfig: return config;
    case cGameFile::kDialog: return dialog;
    case cGameFile::kTexts: return texts;
    // Subtitles leave through the return below, which gives the function a result on every path. A
    // new kind without a case would be checked as subtitles too.
    case cGameFile::kSubtitles: break;
    }
    return subtitles;
}

// The names "id" and "name" with "<" and ">" give "<id>, <name>"; an empty list gives "none".
std::string Joined(const std::vector<const char*>& names, const char* before, const char* after)
{
    std::string text;
    for (const char* name : names)
        text += (text.empty() ? "" : ", ") + std::string(before) + name + after;
    return text.empty() ? "none" : text;
}

std::vector<const char*> NamesOf(const std::vector<cElementRule>& rules)
{
    std::vector<const char*> names;
    for (const cElementRule& rule : rules)
        names.push_back(rule.name);
    return names;
}

// " (did you mean 'x'?)" for a near name, else nothing.
std::string Suggestion(const std::string& name, const std::vector<const char*>& known)
{
    // The first near name in the table's order is offered, even if a later one is nearer.
    for (const char* candidate : known)
        if (NearlyEqual(name, candidate))
            return std::string(" (did you mean '") + candidate + "'?)";
    return std::string();
}

// Reports the element's own attributes first, then goes down into its children. Attribute problems
// carry the line where the tag starts, even if the attribute stands on a later line of the same
// tag.
void CheckElement(const cElementRule& rule, const cXmlNode& element, int line, cStartTags& tags,
                  std::vector<cXmlProblem>& problems)
{
    const std::string tag = "<" + element.name.GetString() + ">";
    for (const cXmlNode* attribute = element.firstAttribute; attribute; attribute = attribute->next) {
        const std::string name = attribute->name.GetString();
        const bool known =
            std::any_of(rule.attributes.begin(), rule.attributes.end(), [&](const char* read) { return name == read; });
        if (!known)
            problems.push_back({line, tag + ": unknown attribute '" + name + "'" + Suggestion(name, rule.attributes) +
                                          "; the game reads " + Joined(rule.attributes, "", "") + " here"});
    }
    for (const std::string& repeated : RepeatedAttributes(element))
        problems.push_back({line, tag + ": " + repeated});
    for (const char* name : rule.required)
        if (!element.FindAttribute(name))
            problems.push_back({line, tag + ": no attribute '" + name + "', which the game needs here"});
    for (const cXmlNode* child = element.firstChild; child; child = child->next) {
        // Text and comments have no name.
        if (!child->name.IsValid())
            continue;
        const std::string name = child->name.GetString();
        // The line is taken before the rule is looked up, so that an unknown element is reported
        // with its line and its tag is used up as well.
        const int childLine = tags.Next(name);
        const auto found = std::find_if(rule.children.begin(), rule.children.end(),
                                        [&](const cElementRule& read) { return name == read.name; });
        if (found == rule.children.end()) {
            const std::vector<const char*> known = NamesOf(rule.children);
            problems.push_back({childLine, "unknown element <" + name + "> in " + tag + Suggestion(name, known) +
                                               "; the game reads " + Joined(known, "<", ">") + " here"});
            // Nothing inside an unknown element is checked, as there is no rule to hold it to: one
            // misspelt parent gives one problem.
            continue;
        }
        CheckElement(*found, *child, childLine, tags, problems);
    }
}

// The views point into the scanned text, so a tag kept after the visit is good only while that
// text lives.
struct cScannedTag {
    std::string_view name;
    int line;
    bool end;              // </name>
    bool selfClosed;       // <name ... />
    std::string_view rest; // after the name, to the tag's '>'
};

// Calls visit(tag) for each tag that starts before `stop`, in order;
// comments and declarations are passed over.
template <class Visit>
void ScanTags(std::string_view text, size_t stop, Visit visit)
{
    int line = 1;
    size_t counted = 0;
    stop = std::min(stop, text.size());
    for (size_t at = text.find('<'); at != std::string_view::npos && at < stop; at = text.find('<', at + 1)) {
        // The count goes on from the last tag, so the line breaks are gone over once, not again
        // for each tag.
        for (; counted < at; ++counted)
            line += text[counted] == '\n';
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t end = text.find("-->", at + 4);
            if (end == std::string_view::npos)
                return;
            // The search goes on from the comment's end, so tags written inside the comment are
            // not visited.
            at = end;
            continue;
        }
        if (at + 1 >= text.size() || text[at + 1] == '?' || text[at + 1] == '!')
            continue;
        const bool end = text[at + 1] == '/';
        const size_t nameAt = at + (end ? 2 : 1);
        size_t nameEnd = nameAt;
        // strchr also finds the zero that ends its list, so a zero byte in the text ends the name
        // too.
        while (nameEnd < text.size() && !std::strchr(" \t\r\n/>", text[nameEnd]))
            ++nameEnd;
        // The tag's end, past quoted values.
        size_t close = nameEnd;
        // Only the quote that opened a value closes it: in a="x>y" the '>' is passed over, and a '
        // between double quotes changes nothing.
        for (char quote = 0; close < text.size() && (quote || text[close] != '>'); ++close)
            if (text[close] == '"' || text[close] == '\'')
                quote = quote == text[close] ? 0 : (quote ? quote : text[close]);
        // A tag that the text breaks off is visited too, with the remaining text as its rest and
        // never as self-closed.
        visit(cScannedTag{text.substr(nameAt, nameEnd - nameAt), line, end,
                          close < text.size() && text[close - 1] == '/', text.substr(nameEnd, close - nameEnd)});
        if (close >= text.size())
            return;
        // A '<' inside a quoted value is text to the reader, not a tag.
        at = close;
    }
}

} // namespace

cStartTags::cStartTags(std::string_view text)
{
    ScanTags(text, text.size(), [this](const cScannedTag& tag) {
        if (!tag.end)
            mTags.push_back({std::string(tag.name), tag.line});
    });
}

int cStartTags::Next(std::string_view name)
{
    for (size_t i = mNext; i < mTags.size(); ++i)
        if (mTags[i].name == name) {
            mNext = i + 1;
            return mTags[i].line;
        }
    return 0;
}

std::vector<cXmlProblem> UnquotedValues(std::string_view text)
{
    std::vector<cXmlProblem> problems;
    ScanTags(text, text.size(), [&problems](const cScannedTag& tag) {
        int line = tag.line;
        char quote = 0;
        for (size_t at = 0; at < tag.rest.size(); ++at) {
            const char c = tag.rest[at];
            line += c == '\n';
            // Everything from an opening quote to its match is skipped, so an '=' inside a value
            // is not taken for an attribute's.
            if (quote || c == '"' || c == '\'') {
                quote = quote == c ? 0 : (quote ? quote : c);
                continue;
            }
            if (c != '=')
                continue;
            // Blanks and line breaks may stand between '=' and the quote. An '=' with nothing
            // after it is reported as well.
            const size_t value = tag.rest.find_first_not_of(" \t\r\n", at + 1);
            if (value != std::string_view::npos && (tag.rest[value] == '"' || tag.rest[value] == '\''))
                continue;
            // The name is read backwards from the '='. In " ispy=2" the '=' is at 5, the name ends
            // at 4 and the blank before it is at 0, so it starts at 1. With no blank before it,
            // npos + 1 wraps to 0, the start of the rest.
            const size_t nameEnd = tag.rest.find_last_not_of(" \t\r\n", at ? at - 1 : 0);
            const size_t nameAt = tag.rest.find_last_of(" \t\r\n", nameEnd) + 1;
            problems.push_back({line, "the value of '" + std::string(tag.rest.substr(nameAt, nameEnd + 1 - nameAt)) +
                                          "' has no quotes: the game reads the next quoted text as its value, "
                                          "and the attribute written there is lost"});
        }
    });
    return problems;
}

cOpenElement InnermostOpenElement(std::string_view text, size_t stop)
{
    std::vector<cScannedTag> open; // innermost last
    ScanTags(text, stop, [&open](const cScannedTag& tag) {
        // An end tag closes the innermost element whatever name it carries, and one with nothing
        // open is ignored. "<a><b></b><c/>" leaves a open.
        if (tag.end && !open.empty())
            open.pop_back();
        else if (!tag.end && !tag.selfClosed)
            open.push_back(tag);
    });
    return open.empty() ? cOpenElement() : cOpenElement{std::string(open.back().name), open.back().line};
}

std::vector<std::string> RepeatedAttributes(const cXmlNode& element)
{
    std::vector<std::string> problems;
    for (const cXmlNode* attribute = element.firstAttribute; attribute; attribute = attribute->next) {
        int before = 0;
        for (const cXmlNode* earlier = element.firstAttribute; earlier != attribute; earlier = earlier->next)
            before += earlier->name == attribute->name;
        // Reported at the second occurrence only, so an attribute written three times still gives
        // one message.
        if (before == 1)
            problems.push_back("the attribute '" + attribute->name.GetString() +
                               "' is written twice: the game reads one of the values and loses the other");
    }
    return problems;
}

// Leaves kind untouched when it returns false, and never gives kTexts: a caller with a text table
// has to choose that itself. "intro_subtitle" is a subtitle file, a bare "_subtitle" is not.
bool GameFileOf(const std::string& resourceName, cGameFile& kind)
{
    constexpr std::string_view kSubtitleEnd = "_subtitle";
    if (resourceName == "config")
        kind = cGameFile::kConfig;
    else if (resourceName == "dialog")
        kind = cGameFile::kDialog;
    else if (resourceName.size() > kSubtitleEnd.size() &&
             resourceName.compare(resourceName.size() - kSubtitleEnd.size(), kSubtitleEnd.size(), kSubtitleEnd) == 0)
        kind = cGameFile::kSubtitles;
    else
        return false;
    return true;
}

std::vector<cXmlProblem> CheckGameFile(cGameFile kind, const cXmlNode& top, std::string_view text)
{
    std::vector<cXmlProblem> problems;
    cStartTags tags(text);
    // Finding the top element first moves the position past its tag, so its children are looked
    // for after it.
    const int line = tags.Next(top.name.GetString());
    CheckElement(RuleOf(kind), top, line, tags, problems);
    return problems;
}

int EditDistance(const std::string& a, const std::string& b)
{
    // d[i][j] is the cost of turning the first i letters of a into the first j of b, and the last
    // cell is the answer. The first column and row are pure removals and insertions.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = int(i);
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = int(j);
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a letter of a, adding one of b, or pairing the two, which
            // costs 1 if they differ.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two neighbours swapped cost 1 instead of 2: for "itme" and "item" the last cell is
            // d[2][2] + 1 = 1. Both indices must be past 1 for the look two cells back.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

bool NearlyEqual(const std::string& a, const std::string& b)
{
    // Equal names are no slip. Lengths more than 2 apart need more than 2 edits, so the table is
    // spared; the larger size comes first because the unsigned difference would wrap.
    if (a == b || (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > 2 || a.size() < 4)
        return false;
    return EditDistance(a, b) <= 2;
}

} // namespace cftool
