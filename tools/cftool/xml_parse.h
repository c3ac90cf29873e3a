#pragma once

#include <string>

class cMemoryStream;
class cXmlDocument;

namespace cftool {

// Parses the bytes with the engine's XML loader. On failure, false and
// "LINE:COLUMN: the loader's message" of where it stopped reading.
bool ParseXmlAt(cMemoryStream& bytes, cXmlDocument& document, std::string& error);

// Whether a writer's description (the text of the file PATH) is whole XML:
// read by the engine's loader, and with no element left open at its end,
// which the loader takes without a word. When not, "cftool COMMAND:
// PATH:LINE[:COLUMN]: WHY" on standard error.
bool IsWholeXml(const char* command, const std::string& path, const std::string& text);

} // namespace cftool
