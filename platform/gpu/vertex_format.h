#pragma once

// Vertex layouts: flexible vertex-format codes and vertex-element lists. The
// numeric codes are the ones stored in model files, so they are fixed.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Flexible vertex-format bits.
inline constexpr uint32_t kFvfXyz = 0x002;
inline constexpr uint32_t kFvfXyzRhw = 0x004;
inline constexpr uint32_t kFvfXyzB1 = 0x006;
inline constexpr uint32_t kFvfXyzB2 = 0x008;
inline constexpr uint32_t kFvfXyzB3 = 0x00a;
inline constexpr uint32_t kFvfXyzB4 = 0x00c;
inline constexpr uint32_t kFvfXyzB5 = 0x00e;
inline constexpr uint32_t kFvfXyzW = 0x4002;
inline constexpr uint32_t kFvfPositionMask = 0x400e;
inline constexpr uint32_t kFvfNormal = 0x010;
inline constexpr uint32_t kFvfPSize = 0x020;
inline constexpr uint32_t kFvfDiffuse = 0x040;
inline constexpr uint32_t kFvfSpecular = 0x080;
inline constexpr uint32_t kFvfTexCountMask = 0xf00;
inline constexpr uint32_t kFvfTexCountShift = 8;
inline constexpr uint32_t kFvfTex1 = 0x100;
inline constexpr uint32_t kFvfTex2 = 0x200;
inline constexpr uint32_t kFvfLastBetaUByte4 = 0x1000;
inline constexpr uint32_t kFvfLastBetaD3dColor = 0x8000;
// Per texture-coordinate set, two bits at 16 + 2 * set: 0 two floats,
// 1 three, 2 four, 3 one.
constexpr uint32_t FvfTexCoordSize1(uint32_t set)
{
    return 3u << (16 + set * 2);
}
constexpr uint32_t FvfTexCoordSize3(uint32_t set)
{
    return 1u << (16 + set * 2);
}
constexpr uint32_t FvfTexCoordSize4(uint32_t set)
{
    return 2u << (16 + set * 2);
}

enum class DeclType : uint8_t {
    kFloat1 = 0,
    kFloat2,
    kFloat3,
    kFloat4,
    kD3dColor,
    kUByte4,
    kShort2,
    kShort4,
    kUByte4N,
    kShort2N,
    kShort4N,
    kUShort2N,
    kUShort4N,
    kUDec3,
    kDec3N,
    kFloat16x2,
    kFloat16x4,
    kUnused
};

enum class DeclUsage : uint8_t {
    kPosition = 0,
    kBlendWeight,
    kBlendIndices,
    kNormal,
    kPSize,
    kTexCoord,
    kTangent,
    kBinormal,
    kTessFactor,
    kPositionT,
    kColor,
    kFog,
    kDepth,
    kSample
};

// The 8-byte element record; a list ends with DeclEnd().
struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    DeclType type = DeclType::kUnused;
    uint8_t method = 0;
    DeclUsage usage = DeclUsage::kPosition;
    uint8_t usageIndex = 0;
    bool operator==(const VertexElement&) const = default;
};
static_assert(sizeof(VertexElement) == 8);

constexpr VertexElement DeclEnd()
{
    return {0xff, 0, DeclType::kUnused, 0, DeclUsage::kPosition, 0};
}
inline bool IsDeclEnd(const VertexElement& e)
{
    return e.stream == 0xff;
}

// Bytes of one element of each type (the full table; 0 for kUnused or an
// unknown type).
uint32_t DeclTypeSize(DeclType type);

// Elements before the end marker (or all when there is none).
std::vector<VertexElement> TrimDeclaration(const VertexElement* elements, size_t count);
// Bytes per vertex of stream 0: the end of the furthest element.
uint32_t DeclarationStride(const std::vector<VertexElement>& elements);
// Offset of the element with this usage and index; none when absent.
std::optional<uint32_t> DeclarationOffset(const std::vector<VertexElement>& elements, DeclUsage usage,
                                          uint32_t usage_index);

uint32_t FvfTexCoordCount(uint32_t fvf);
// Floats of texture-coordinate set `set`.
uint32_t FvfTexCoordDimension(uint32_t fvf, uint32_t set);
uint32_t FvfVertexSize(uint32_t fvf);
// The full element layout of a vertex-format code, in memory order, without
// the end marker. Empty when the code has no position.
std::vector<VertexElement> DeclarationFromFvf(uint32_t fvf);

// The layouts of the last few codes asked for: every draw reads its layout,
// and a frame's draws use a handful of codes. Not shared between threads.
class FvfLayouts {
public:
    const std::vector<VertexElement>& Get(uint32_t fvf);

private:
    struct Entry {
        uint32_t fvf = 0;
        bool made = false;
        std::vector<VertexElement> layout;
    };
    std::array<Entry, 4> mEntries;
    size_t mNext = 0;
};

} // namespace platform
