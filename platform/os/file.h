#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Files by descriptor. Paths are engine paths (see path.h); the creation,
// access and share numbers are the engine's Windows-style file modes.
namespace platform {

enum FileCreation : int {
    kCreateAlways = 0,      // create or truncate
    kCreateNew = 1,         // fail when it exists
    kCreateOpenAlways = 2,  // create when missing, keep contents
    kCreateOpenExisting = 3 // fail when missing (any other value too)
};

enum FileAccess : int {
    kAccessExecute = 1,
    kAccessRead = 2,
    kAccessWrite = 4,
};

// Share modes cannot be enforced here; they are accepted and ignored.
enum FileShare : int {
    kShareDelete = 1,
    kShareRead = 2,
    kShareWrite = 4,
};

// Returns a descriptor, or -1. Folders never open as files.
int OpenFile(std::string_view enginePath, int creation, int access, int share);
bool CloseFile(int fd);
// Reads up to n bytes (fewer only at the end of the file).
bool ReadFile(int fd, void* buffer, uint32_t n, uint32_t* got);
// Writes all n bytes or fails.
bool WriteFile(int fd, const void* buffer, uint32_t n, uint32_t* written);
// origin 0 begin, 1 current, anything else end; -1 on failure.
int64_t SeekFile(int fd, int64_t offset, int origin);
uint64_t GetFileSize(int fd);
// Moves the position to size and ends the file there.
bool SetFileSize(int fd, uint64_t size);

// A whole file mapped read-only into memory: reading a range of it is a
// copy out of the page cache, with no system call. Empty (data null) for a
// file that is missing, empty, not a plain file or cannot be mapped; the
// caller reads through a descriptor then. The file need not stay open, and
// a file renamed over it or deleted leaves the view as it was; one cut
// short in place while mapped would fault, so only files that are never
// written in place (packs) are mapped.
struct FileView {
    const unsigned char* data = nullptr;
    uint64_t size = 0;
};
FileView MapFileForReading(std::string_view enginePath);
// Releases the view and empties it; an empty view is left alone.
void UnmapFileView(FileView& view);

// Writes the bytes to "<target>.tmp", flushes it to disk and renames it over
// the target, so a crash or kill at any moment leaves either the old file or
// the complete new one, and at most that one temporary. A target without
// write permission for its owner (made read-only) is left alone: false.
bool WriteFileReplacing(std::string_view enginePath, const void* data, size_t size);
// True for an existing file without write permission for its owner.
bool IsFileReadOnly(std::string_view enginePath);
// Deletes the temporaries that replacing writes into the folder left behind
// when killed: "<name>.tmp" no writer holds, and the "<name>.tmp<pid>_<n>"
// of earlier versions. Returns the names deleted.
std::vector<std::string> RemoveStaleTemporaries(std::string_view engineFolder);

// errno of the last failed call on this thread, and its message text.
int LastErrorCode();
const char* ErrorText(int code, char* buffer, size_t size);

} // namespace platform
