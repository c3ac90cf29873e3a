#include "tools/cftool/xml_parse.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/xml_resource.h"
#include "tools/cftool/log_echo.h"

#include <cstdio>

namespace cftool {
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

} // namespace

bool ParseXmlAt(cMemoryStream& bytes, cXmlDocument& document, std::string& error)
{
    std::string message;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&KeepMessage, &message));
    bytes.Seek(0, cDataStream::kSeekBegin);
    const bool parsed = document.Parse(bytes);
    RestoreLogSink();
    if (parsed)
        return true;
    const cXmlStop stop = XmlReaderStop(bytes);
    error = std::to_string(stop.line) + ":" + std::to_string(stop.column) + ": " +
            (message.empty() ? "not readable as XML" : message);
    return false;
}

} // namespace cftool
