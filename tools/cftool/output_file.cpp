/*
 * Writes bytes to a path after making the missing folders before its last slash; a bare file name
 * or one right under the root skips that step.
 */
#include "tools/cftool/output_file.h"

#include "basic/source/win32/folders.h"
#include "basic/source/win32/stream_files.h"

namespace cftool {

bool WriteOutputFile(const std::string& path, cMemoryStream& bytes)
{
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash);
        if (!FolderExists(folder))
            CreateFolderTree(folder);
    }
    return WriteStreamToFile(path.c_str(), nullptr, bytes);
}

} // namespace cftool
