#pragma once
// The model file ("gscene"): names, texture entries, nineteen record tables
// and the vertex and index buffers, as one reader and one writer. The reader
// checks every count, offset, range and index against its container and
// refuses a file that breaks any of them; the writer lays out what the
// reader accepts.
//
// Layout, all little-endian:
//   u32 header word; u32 S and S bytes of zero-terminated names; u32 N and
//   N name offsets; u32 T and T name indices (texture entries);
//   19 x (u32 offset, u32 count) record tables in the blob;
//   3 x (u32 offset, u32 count) buffer tables, offsets from the blob's end:
//   vertex-buffer descriptors, index-buffer sizes, vertex elements;
//   u32 B blob size; u32 unused; B blob bytes; the buffer tables and data.
// With P the position after the blob, the vertex data begin right after the
// vertex-element table, at P + element offset + 8 x element count (so at
// the element offset when the table is empty), one buffer after the other,
// and the index data follow them, one buffer after the other.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/quaternion.h"
#include "graphics/source/directx/vector.h"
#include "platform/gpu/vertex_format.h"

class cDataStream;
class cGScene;

// A range [first, end) of records of another table.
struct cGSceneRange {
    uint32_t first = 0;
    uint32_t end = 0;

    uint32_t Size() const { return end > first ? end - first : 0; }
    bool IsEmpty() const { return end <= first; }
    friend bool operator==(const cGSceneRange&, const cGSceneRange&) = default;
};

enum cGSceneAnimationKind : uint32_t {
    kGSceneAnimationNone = 0,
    kGSceneAnimationVertexKeys = 1,
    kGSceneAnimationFrameSheet = 2,
    kGSceneAnimationBones = 3,
};

// Table 0.
struct cGSceneItemRecord {
    cGScene* owner = nullptr; // the loaded model holding the record
    uint32_t nameIndex = 0;
    float box[6] = {};    // min x, y, z, max x, y, z
    cGSceneRange subsets; // table 5
    uint32_t animationKind = 0;
    uint32_t animationIndex = 0; // table 11, 10 or 12 by kind
    cGSceneRange clips;          // table 9
    cGSceneRange keys;           // table 4
    uint32_t vertexBuffer = 0;
    cGSceneRange vertices;
    uint32_t indexBuffer = 0;
    cGSceneRange indices;
};

// Table 1: a track of key times with value ranges for the same keys.
struct cGSceneMotionRecord {
    cGScene* owner = nullptr;
    uint32_t nameIndex = 0;
    cGSceneRange keys;         // table 4
    cGSceneRange scales;       // table 7
    cGSceneRange rotations;    // table 8
    cGSceneRange translations; // table 7
    cGSceneRange colors;       // table 8
    cGSceneRange clips;        // table 9
};

enum cGSceneCollisionKind : uint32_t {
    kGSceneCollisionBox = 0,
    kGSceneCollisionTriangles = 1,
    kGSceneCollisionIndexed = 2,
};

// Table 2.
struct cGSceneCollisionRecord {
    cGScene* owner = nullptr;
    uint32_t nameIndex = 0;
    uint32_t kind = 0;
    float box[6] = {};
    cGSceneRange vertices; // table 7
    cGSceneRange indices;  // table 3, counted from the first vertex
};

// Table 5.
struct cGSceneSubsetRecord {
    uint32_t startIndex = 0;
    uint32_t primitiveCount = 0;
    cGSceneRange textures; // texture entries
};

// Clip option bits.
inline constexpr uint32_t kGSceneClipSnapKeys = 2;

// Table 9. Start and end are key times in seconds, or frame numbers for
// frame sheets.
struct cGSceneClipRecord {
    uint32_t nameIndex = 0;
    float start = 0.0f;
    float end = 0.0f;
    float duration = 0.0f;
    uint32_t options = 0;
};

// Table 10.
struct cGSceneFrameLayout {
    float uStep = 0.0f;
    float vStep = 0.0f;
    uint32_t frameCount = 0;
    uint32_t columns = 0;
};

// Table 12.
struct cGSceneSkinRecord {
    cGSceneRange skinBones; // table 17
    cGSceneRange rootBones; // table 16
    cGSceneRange tracks;    // table 15
};

enum cGSceneChannelKind : uint8_t {
    kGSceneChannelTexCoord = 1, // two-float values, table 6
    kGSceneChannelPosition = 2, // three-float values, table 7
};

// Table 14. The channel's key k uses table 13 at firstKey + k.
struct cGSceneChannelRecord {
    uint8_t kind = 0;
    uint8_t usage = 0;
    uint16_t usageIndex = 0;
    uint32_t firstKey = 0;
};

// Table 15: the keys of one bone over all the item's key times.
struct cGSceneBoneTrackRecord {
    uint32_t boneId = 0;
    cGSceneRange scales;       // table 7
    cGSceneRange rotations;    // table 8
    cGSceneRange translations; // table 7
};

// Table 16.
struct cGSceneBoneRecord {
    uint32_t boneId = 0;
    uint32_t skinIndex = 0;
    cVector3 bindScale;
    cQuaternion bindRotation;
    cVector3 bindTranslation;
    cGSceneRange children; // table 16
};

// Table 17.
struct cGSceneSkinBoneRecord {
    uint32_t nameIndex = 0;
    uint32_t unused[2] = {};
    cMatrix offset;
};

// A vertex buffer: a vertex-format code, or kGSceneDeclaration with a range
// of the element table whose last entry is the end marker.
inline constexpr uint32_t kGSceneDeclaration = 0xffffffffu;

struct cGSceneVertexBufferDesc {
    uint32_t fvf = 0;
    cGSceneRange elements;
    uint32_t vertexCount = 0;
    std::vector<uint8_t> data; // vertexCount x stride bytes
};

// Everything a model file holds, decoded.
struct cGSceneFileData {
    uint32_t header = 0;
    std::vector<std::string> names;
    std::vector<uint32_t> textures; // name index per texture entry

    std::vector<cGSceneItemRecord> items;           // 0
    std::vector<cGSceneMotionRecord> motions;       // 1
    std::vector<cGSceneCollisionRecord> collisions; // 2
    std::vector<uint16_t> collisionIndices;         // 3
    std::vector<float> keyTimes;                    // 4
    std::vector<cGSceneSubsetRecord> subsets;       // 5
    std::vector<cVector2> values2;                  // 6
    std::vector<cVector3> values3;                  // 7
    std::vector<cVector4> values4;                  // 8
    std::vector<cGSceneClipRecord> clips;           // 9
    std::vector<cGSceneFrameLayout> frameLayouts;   // 10
    std::vector<cGSceneRange> channelRanges;        // 11, into 14
    std::vector<cGSceneSkinRecord> skins;           // 12
    std::vector<cGSceneRange> keyValues;            // 13, into 6 or 7
    std::vector<cGSceneChannelRecord> channels;     // 14
    std::vector<cGSceneBoneTrackRecord> boneTracks; // 15
    std::vector<cGSceneBoneRecord> bones;           // 16
    std::vector<cGSceneSkinBoneRecord> skinBones;   // 17
    std::vector<std::array<uint8_t, 8>> extra;      // 18, carried unread

    std::vector<cGSceneVertexBufferDesc> vertexBuffers;
    std::vector<platform::VertexElement> elements;
    std::vector<std::vector<uint16_t>> indexBuffers;
};

inline constexpr uint32_t kGSceneHeaderWord = 0x31435347; // "GSC1"
inline constexpr uint32_t kGSceneTableCount = 19;
inline constexpr uint32_t kGSceneRecordSizes[kGSceneTableCount] = {96, 64, 56, 2, 4,  16, 8,  12, 16, 20,
                                                                   16, 8,  24, 8, 12, 28, 56, 76, 8};

// Bytes per vertex of a buffer: the format code's size, or the summed sizes
// of the elements before the end marker; 0 when the layout is unusable.
uint32_t GSceneVertexStride(const cGSceneVertexBufferDesc& buffer,
                            const std::vector<platform::VertexElement>& elements);
// The elements of a declaration buffer, end marker included; empty for a
// format code.
std::vector<platform::VertexElement> GSceneBufferElements(const cGSceneVertexBufferDesc& buffer,
                                                          const std::vector<platform::VertexElement>& elements);
// Byte offset of an element in a buffer's vertex; false when the layout
// has no such element.
bool GSceneElementOffset(const cGSceneVertexBufferDesc& buffer, const std::vector<platform::VertexElement>& elements,
                         platform::DeclUsage usage, uint32_t usageIndex, uint32_t* offset);

// Decodes a whole file. False, with the reason in `error`, when the bytes
// break the layout or a record points outside its table.
bool ReadGSceneFile(const void* bytes, size_t size, cGSceneFileData& out, std::string* error);
// Every name index, range and index against its table, and the buffers
// against their layouts; what ReadGSceneFile checks after decoding.
bool ValidateGSceneFile(const cGSceneFileData& data, std::string* error);
// Lays the data out as a file. The data should pass ValidateGSceneFile.
void WriteGSceneFile(const cGSceneFileData& data, cDataStream& out);
