#pragma once

#include <string>

class cMemoryStream;

namespace cftool {

// Writes the bytes to PATH through a temporary file renamed into place,
// creating the folders on the way that do not exist yet.
bool WriteOutputFile(const std::string& path, cMemoryStream& bytes);

} // namespace cftool
