/*
 * Runs the engine's XML loader with its log caught, so that a failure comes back as one line with
 * its position. ParseXmlAt sets KeepMessage as the log sink for the length of the parse.
 * IsWholeXml builds on it and then looks for an element left open, which the parse alone lets
 * pass.
 */
#include "tools/cftool/xml_parse.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/xml_resource.h"
#include "tools/cftool/log_echo.h"
#include "tools/cftool/xml_elements.h"

#include <cstdio>

namespace cftool {
namespace {

// Tested after each byte is added, so an escape of four characters can bring the text to 123
// before the dots.
constexpr size_t kMaxMessage = 120;

// The loader's message with the document's bytes it quotes made printable.
void KeepMessage(std::string* message, const std::string& entry)
{
    // The first entry that left any text is kept; later ones are dropped.
    if (!message->empty())
        return;
    for (const char c : entry) {
        // Where char is signed, a byte from 0x80 up would otherwise widen to a negative number and
        // print wrongly.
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

} // namespace

bool ParseXmlAt(cMemoryStream& bytes, cXmlDocument& document, std::string& error)
{
    std::string message;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&KeepMessage, &message));
    bytes.Seek(0, cDataStream::kSeekBegin);
    const bool parsed = document.Parse(bytes);
    // The sink points at the local message, so it has to go before either return.
    RestoreLogSink();
    if (parsed)
        return true;
    const cXmlStop stop = XmlReaderStop(bytes);
    error = std::to_string(stop.line) + ":" + std::to_string(stop.column) + ": " +
            (message.empty() ? "not readable as XML" : message);
    return false;
}

bool IsWholeXml(const char* command, const std::string& path, const std::string& text)
{
    // As the writers read it: with a newline after, since the loader
    // never reads the input's last byte.
    const std::string read = text + "\n";
    cMemoryStream bytes;
    bytes.Write(read.data(), uint32_t(read.size()));
    cXmlDocument document;
    std::string error;
    if (!ParseXmlAt(bytes, document, error)) {
        std::fprintf(stderr, "cftool %s: %s:%s\n", command, path.c_str(), error.c_str());
        return false;
    }
    const cOpenElement open = InnermostOpenElement(text, text.size());
    if (open.line)
        std::fprintf(stderr, "cftool %s: %s:%d: <%s> is not closed before the file ends\n", command, path.c_str(),
                     open.line, open.name.c_str());
    // Lines count from 1, so 0 means that no element was left open.
    return !open.line;
}

} // namespace cftool
