#pragma once

#include <string>
#include <vector>

class cResourcesContainer;

// The FOLDER_OR_PACK argument of the commands. The resource manager opens a
// missing path, or a file that is no pack, as an empty container without a
// word, so the commands look at the path first.
namespace cftool {

enum class cPathKind { kMissing, kFolder, kPack, kOtherFile };

cPathKind ClassifyContentPath(const std::string& path);

// Registers every resource kind and opens PATH as a resource container.
// Null, after "cftool COMMAND: PATH ..." on standard error, when PATH is
// neither a folder nor a pack.
const cResourcesContainer* OpenContent(const char* command, const std::string& path);

// Why the container opened from PATH left out the file of the resource
// NAME (its base name, in any case): "FILE: REASON", or empty when it left
// out no such file.
std::string LeftOutFileOf(const std::string& path, const std::string& name);

// The same message for a path that is not a folder, for the commands that
// take only folders; true when it is one.
bool CheckFolder(const char* command, const std::string& path);

// A writer's warning for the textures it names that the content it writes
// into does not hold ("cftool COMMAND: warning: ..." on standard error).
// The content is the nearest folder above OUTPUT that holds a game_pack;
// nothing is said outside one.
void WarnMissingTextures(const char* command, const std::string& output, const std::vector<std::string>& names);

} // namespace cftool
