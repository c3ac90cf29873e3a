#pragma once

#include "basic/source/critical_section.h"
#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/memory_stream.h"

// Whole-file helpers; the lock may be null (no locking).

// Reads the existing file whole into the stream (read access only) and puts
// the stream back to its beginning; false when the file cannot be opened.
bool ReadFileToStream(const char* path, cCriticalSection* lock, cDataStream& stream);

// Writes the stream's whole contents to a temporary file beside the target
// and renames it over the target, so the target is never left truncated;
// false on any failure (the target then stays as it was).
bool WriteStreamToFile(const char* path, cCriticalSection* lock, cMemoryStream& stream);
