#pragma once
// Recreates a folder tree stored in a stream: per folder a u32 file count,
// then per file a u32 name length, the name, a u32 data size and the data;
// then a u32 folder count and per folder a u32 name length, the name and a
// nested record. All integers little-endian.

#include <string>

class cDataStream;

// Unpacks below the current folder. Names must be plain entry names: one
// with a separator, a drive or root prefix, "." or ".." refuses the rest of
// the stream, as do counts and sizes larger than what is left. Files are
// created anew. False when anything was refused or could not be written.
bool UnpackFolderStream(cDataStream& stream);

// Creates folder with its parents, unpacks into it, and restores the
// current folder.
bool UnpackFolderTo(const std::string& folder, cDataStream& stream);
