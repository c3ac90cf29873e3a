// cftool check's own reading of an XML file: the start tags and their
// lines, the element still open where the reader stopped, the comment ends
// and the elements and attributes of each of the game's own files.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/xml/xml_document.h"

// The scanners are built into cftool alone; the target builds them itself.
#include "tools/cftool/xml_comment_check.cpp"
#include "tools/cftool/xml_elements.cpp"

#include <string_view>

void FuzzOne(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cftool::cStartTags tags(text);
    for (const char* name : {"resource", "item", "line", ""})
        tags.Next(name);
    cftool::OpenElementLine(text, size / 2);
    cftool::OpenElementLine(text, size + 1);
    cftool::FindGluedCommentEnds(text.data(), text.size());
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cXmlDocument document(stream);
    for (const cftool::cGameFile kind : {cftool::cGameFile::kConfig, cftool::cGameFile::kDialog,
                                         cftool::cGameFile::kTexts, cftool::cGameFile::kSubtitles})
        cftool::CheckGameFile(kind, document.root, text);
}
