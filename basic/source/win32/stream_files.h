#pragma once

#include "basic/source/critical_section.h"
#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/memory_stream.h"

#include <string>

// Whole-file helpers; the lock may be null (no locking).

// Reads the existing file whole into the stream (read access only) and puts
// the stream back to its beginning; false when the file cannot be opened.
bool ReadFileToStream(const char* path, cCriticalSection* lock, cDataStream& stream);

// Writes the stream's whole contents to a temporary file beside the target
// and renames it over the target, so the target is never left truncated;
// false on any failure (the target then stays as it was).
bool WriteStreamToFile(const char* path, cCriticalSection* lock, cMemoryStream& stream);

// Copies the file, as it is, to "<path>.bad" beside it (through the same
// temporary-and-rename path, over an older copy), before a reset or the
// defaults are written over a file that could not be read: the player's
// bytes stay to be mended or sent in. The copy's path, or empty when the
// file cannot be read or the copy cannot be written (the system's reason
// then in platform::LastErrorCode).
std::string KeepDamagedCopy(const std::string& path, cCriticalSection* lock);
// The same for the file's bytes when they have been read already.
std::string KeepDamagedCopy(const std::string& path, const void* bytes, size_t size);
