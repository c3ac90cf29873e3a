#pragma once
// The elements and attributes of the game's own XML files (the game
// configuration, the conversations, the text tables, a movie's subtitles)
// as their readers take them. The readers pass over what they do not know
// without a word, so a misspelt element or attribute loses its content
// silently; the check names it, with its line.

#include <string>
#include <string_view>
#include <vector>

class cXmlNode;

namespace cftool {

// The start tags of an XML text in document order, with their lines;
// comments, declarations and end tags are passed over. The engine's tree
// keeps its elements in the same order, so a walk over the tree finds each
// element's line as the next start tag of its name.
class cStartTags {
public:
    explicit cStartTags(std::string_view text);
    // The line of the next start tag named `name` after the last one
    // found; 0 when none is left.
    int Next(std::string_view name);

private:
    struct cTag {
        std::string name;
        int line;
    };
    std::vector<cTag> mTags;
    size_t mNext = 0;
};

// The innermost element still open at byte `stop` of an XML text: its
// name and line (0 when none is open). An end tag the reader did not
// expect points there; at the text's end it is a file cut short, which the
// reader takes without a word.
struct cOpenElement {
    std::string name;
    int line = 0;
};
cOpenElement InnermostOpenElement(std::string_view text, size_t stop);
inline int OpenElementLine(std::string_view text, size_t stop)
{
    return InnermostOpenElement(text, stop).line;
}

struct cXmlProblem;
// Attribute values written without quotes (ispy=2), which the engine's
// reader takes without a word: it reads the next quoted text as the value.
std::vector<cXmlProblem> UnquotedValues(std::string_view text);

enum class cGameFile { kConfig, kDialog, kTexts, kSubtitles };

struct cXmlProblem {
    int line;
    std::string what;
};

// The game file a document of that resource name is, if it is one.
bool GameFileOf(const std::string& resourceName, cGameFile& kind);

// The elements and attributes below `top` (the file's top element, or the
// text table's "resource" element) that the file's reader does not read.
std::vector<cXmlProblem> CheckGameFile(cGameFile kind, const cXmlNode& top, std::string_view text);

// "the attribute 'x' is written twice ..." for each attribute the element
// holds more than once (not well-formed XML, which the engine's reader
// takes: one of the values is lost), in the element's order.
std::vector<std::string> RepeatedAttributes(const cXmlNode& element);

// At most two single-letter edits or one swap of neighbours apart, for
// names of four letters or more: taken for a slip of the other.
bool NearlyEqual(const std::string& a, const std::string& b);
// Single-letter edits and swaps of neighbours from one to the other.
int EditDistance(const std::string& a, const std::string& b);

} // namespace cftool
