#pragma once

#include <string>

class cMemoryStream;
class cXmlDocument;

namespace cftool {

// Parses the bytes with the engine's XML loader. On failure, false and
// "LINE:COLUMN: the loader's message" of where it stopped reading.
bool ParseXmlAt(cMemoryStream& bytes, cXmlDocument& document, std::string& error);

} // namespace cftool
