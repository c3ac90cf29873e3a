#pragma once

#include "basic/source/name_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cDataStream;
class cResource;

// Pack file, all integers little-endian:
//   u32 magic, interned-name array (every name and type key once),
//   u32 entry count M, M entries of 16 bytes, then the entries' bytes.
// Entry: u32 data offset from the start of the file, u32 data size,
//        i32 type index and i32 name index into the names.
inline constexpr uint32_t kResourcePackMagic = 0x65667072;
inline constexpr uint32_t kResourcePackEntrySize = 16;

struct cPackEntry {
    uint32_t offset;
    uint32_t size;
    int32_t typeIndex;
    int32_t nameIndex;
};

struct cPackDirectory {
    std::vector<cNameId> names;
    std::vector<cPackEntry> entries; // only entries that passed the checks
    uint32_t skipped = 0;            // entries dropped as damaged
};

// Reads the names and the directory, not the data. False, with nothing
// logged, when the magic differs or the stream is shorter than it; false
// with an error entry when the names or the entry count are cut short.
// Counts and lengths are bounded by the bytes left; an entry whose index
// lies outside the names or whose data runs past the end is skipped (one
// error entry names how many). A directory cut short yields the entries
// that are there. `label` names the pack in the log.
bool ReadResourcePack(cDataStream& in, const std::string& label, cPackDirectory& out);

// Writes the resources, in order, as a pack: each one's saved form
// (cResource::Save). The stream is emptied first; afterwards its position
// is the end of the directory. False when a write fails, a loose file
// cannot be read (logged by its path) or the pack would reach 4 GiB, which
// offsets of 32 bits cannot address.
bool WriteResourcePack(cDataStream& out, const std::vector<std::unique_ptr<cResource>>& resources);
