// cftool xml FILE: loads FILE with the engine's XML loader and prints what
// the engine's writer makes of it. A malformed file gives the loader's
// message with the line and column where it stopped reading, and exit 1.
// Comment ends that the loader does not see as ends are warned about.
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/xml/xml_document.h"
#include "tools/cftool/command.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/xml_comment_check.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr size_t kMaxMessage = 120;

// The loader's message with the document's bytes it quotes made printable.
void KeepMessage(std::string* message, const std::string& entry)
{
    if (!message->empty())
        return;
    for (const char c : entry) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r')
            continue;
        if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", unsigned(byte));
            *message += escape;
        } else {
            *message += c;
        }
        if (message->size() >= kMaxMessage) {
            *message += "...";
            break;
        }
    }
}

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

    std::string message;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&KeepMessage, &message));
    cXmlDocument doc;
    bytes.Seek(0, cDataStream::kSeekBegin);
    const bool parsed = doc.Parse(bytes);
    SetLogSink(cFunctorRef());
    if (!parsed) {
        // The loader leaves the stream where it stopped.
        const size_t stop = std::min<size_t>(size_t(bytes.Seek(0, cDataStream::kSeekCurrent)), bytes.GetSize());
        const std::string_view read(bytes.GetData(), stop);
        const size_t lineStart = read.rfind('\n');
        const size_t line = size_t(std::count(read.begin(), read.end(), '\n')) + 1;
        const size_t column = stop - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        std::fprintf(stderr, "%s:%zu:%zu: %s\n", path.c_str(), line, column,
                     message.empty() ? "not readable as XML" : message.c_str());
        return 1;
    }
    // The reader takes running out of input as the end of the document, so
    // bytes without a tag read as an empty one.
    if (!doc.root.name.IsValid()) {
        std::fprintf(stderr, "%s: no XML element\n", path.c_str());
        return 1;
    }
    cMemoryStream out;
    doc.Save(out);
    std::fwrite(out.GetData(), 1, out.GetSize(), stdout);
    return 0;
}

cftool::Registrar g_xml{{"xml", "FILE", "prints FILE as the engine's XML writer writes it", &RunXml}};

} // namespace
