#pragma once

#include "basic/source/name_table.h"
#include "game_scene/source/scene_description.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class cDataStream;

// A range [first, end) of another table.
struct cSceneRange {
    uint32_t first = 0;
    uint32_t end = 0;
};

// One object of the binary form (136 bytes in the file); record 0 is the
// root, and each node's children follow as one block.
struct cSceneRecord {
    uint32_t name = 0;   // index into the names
    uint32_t type = 0;   // index into the names
    uint32_t marker = 0; // index into the names
    cMatrix matrix;
    cColor color{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t flags = 0;
    cSceneRange references; // table 4
    cSceneRange durations;  // table 5
    cSceneRange loops;      // table 6
    cSceneRange properties; // table 7
    cSceneRange children;   // records
};

inline constexpr uint32_t kSceneRecordSize = 136;

// The eight tables of the binary form, all little-endian:
//  1 names (interned-name array), 2 texts (string vector),
//  3 reference targets {resource, item} name indices,
//  4 reference entries {property name, target}, 5 durations {clip, f32},
//  6 loops {clip, 0 or 1}, 7 properties {name, text},
//  8 records.
// Every name, text and (resource, item) pair is stored once.
struct cSceneFlatForm {
    std::vector<cNameId> names;
    std::vector<std::string> texts;
    std::vector<std::pair<uint32_t, uint32_t>> targets;
    std::vector<std::pair<uint32_t, uint32_t>> references;
    std::vector<std::pair<uint32_t, float>> durations;
    std::vector<std::pair<uint32_t, uint32_t>> loops;
    std::vector<std::pair<uint32_t, uint32_t>> properties;
    std::vector<cSceneRecord> records;
};

// Appends the root record and flattens the tree below it.
void FlattenRoot(cSceneFlatForm& form, const cSceneDescription& root);
void FlattenTree(cSceneFlatForm& form, uint32_t record, const cSceneDescription& description);
void FlattenDescription(cSceneFlatForm& form, uint32_t record, const cSceneDescription& description);
// Index of an equal text (exact bytes), appended when absent.
uint32_t AddUniqueText(std::vector<std::string>& texts, const std::string& text);

void WriteSceneFlatForm(cDataStream& out, const cSceneFlatForm& form);
// Reads and checks the whole form: every count against the bytes left,
// every index against its table, every range inside its table, children
// after their parent, each record the child of one parent at most, and a
// bounded depth. False, with the reason in `error`, on the first fault.
bool ReadSceneFlatForm(cDataStream& in, cSceneFlatForm& form, std::string* error);

// The tree of a checked form; record 0 fills root. A form without records
// leaves root as it is.
void ReadFlatRecord(const cSceneFlatForm& form, uint32_t record, cSceneDescription& description);

// Root description to bytes and back.
void WriteSceneBinary(cDataStream& out, const cSceneDescription& root);
bool ReadSceneBinary(cDataStream& in, cSceneDescription& root, std::string* error);

// Deeper trees are refused.
inline constexpr uint32_t kMaxSceneDepth = 256;
