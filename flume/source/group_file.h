#pragma once

// The effect file of one emitter group: magic 0xFF0000FF, the stored file
// size, and a major and minor version. Versions 1.0, 1.1, 1.2, 1.1000, 2.0,
// 2.1 and 2.2 are read; 2.2 is written.

#include "flume/source/records.h"

#include <cstdint>

namespace flume {

enum class LoadStatus {
    Ok,         // storedSize holds the size from the header
    NotFound,   // the file cannot be opened
    BadVersion, // wrong magic number or version
    BadData,    // counts, offsets or lengths beyond the file
};

// Replaces the group's content by the file's. On any failure the group is
// left empty.
LoadStatus LoadGroupFile(GroupRecord& group, const char* path, uint32_t* storedSize);

// Writes the group as version 2.2; the file size, or 0 when the file cannot
// be written in full.
int SaveGroupFile(const GroupRecord& group, const char* path);

} // namespace flume
