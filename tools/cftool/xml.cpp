// cftool xml FILE: loads FILE with the engine's XML loader and prints what
// the engine's writer makes of it. A malformed file gives the loader's
// message with the line and column where it stopped reading, and exit 1.
// Comment ends that the loader does not see as ends are warned about.
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/xml/xml_document.h"
#include "tools/cftool/command.h"
#include "tools/cftool/xml_parse.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/xml_comment_check.h"
#include "tools/cftool/xml_elements.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

int RunXml(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: cftool xml FILE\n");
        return 2;
    }
    const std::string path = argv[0];
    cMemoryStream bytes;
    if (cftool::ClassifyContentPath(path) == cftool::cPathKind::kMissing ||
        !ReadFileToStream(path.c_str(), nullptr, bytes)) {
        std::fprintf(stderr, "cftool xml: cannot open %s\n", path.c_str());
        return 1;
    }
    for (const int line : cftool::FindGluedCommentEnds(bytes.GetData(), bytes.GetSize()))
        std::fprintf(stderr, "%s\n", cftool::GluedCommentWarning(path, line).c_str());

    cXmlDocument doc;
    std::string error;
    if (!cftool::ParseXmlAt(bytes, doc, error)) {
        std::fprintf(stderr, "%s:%s\n", path.c_str(), error.c_str());
        return 1;
    }
    // The reader takes running out of input as the end of the document, so
    // bytes without a tag read as an empty one.
    if (!doc.root.name.IsValid()) {
        std::fprintf(stderr, "%s: no XML element\n", path.c_str());
        return 1;
    }
    // It takes the end of the input as the end of every element still
    // open, too: a file cut short prints as if whole.
    const cftool::cOpenElement open =
        cftool::InnermostOpenElement(std::string_view(bytes.GetData(), bytes.GetSize()), bytes.GetSize());
    if (open.line)
        std::fprintf(stderr, "%s:%d: warning: <%s> is not closed before the file ends\n", path.c_str(), open.line,
                     open.name.c_str());
    cMemoryStream out;
    doc.Save(out);
    std::fwrite(out.GetData(), 1, out.GetSize(), stdout);
    return 0;
}

cftool::Registrar gXml{{"xml", "FILE", "prints FILE as the engine's XML writer writes it", &RunXml}};

} // namespace
