#include "tools/cftool/xml_comment_check.h"

#include <cstring>
#include <string_view>

namespace cftool {

namespace {

// The bytes that end a token in the reader; tab and line breaks do not.
bool EndsToken(char c)
{
    return std::strchr(" \"/<=>", c) != nullptr && c != '\0';
}

} // namespace

std::vector<int> FindGluedCommentEnds(const char* data, size_t size)
{
    std::vector<int> lines;
    const std::string_view text(data, size);
    int line = 1;
    size_t counted = 0; // line holds the line of this offset
    auto lineAt = [&](size_t offset) {
        for (; counted < offset; ++counted)
            line += text[counted] == '\n';
        return line;
    };
    for (size_t at = text.find("<!--"); at != std::string_view::npos; at = text.find("<!--", at)) {
        const size_t end = text.find("-->", at + 4);
        if (end == std::string_view::npos)
            break;
        if (!EndsToken(text[end - 1]))
            lines.push_back(lineAt(end));
        at = end + 3;
    }
    return lines;
}

std::string GluedCommentWarning(const std::string& where, int line)
{
    return where + ":" + std::to_string(line) +
           ": warning: no space before the comment's end \"-->\": the comment runs on to the next one's end, "
           "and what lies between is dropped";
}

} // namespace cftool
