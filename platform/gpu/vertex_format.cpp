/*
 * Turns packed vertex-format codes into element lists and measures such lists. DeclarationFromFvf
 * tests the code's bits in a fixed order and starts each element where the one before it ended,
 * with DeclTypeSize supplying the sizes. FvfVertexSize takes the stride of that same list, so size
 * and layout cannot disagree. FvfLayouts keeps finished lists between calls and is the one part
 * with state.
 */
#include "platform/gpu/vertex_format.h"

#include <algorithm>

namespace platform {

uint32_t DeclTypeSize(DeclType type)
{
    switch (type) {
    case DeclType::kFloat1: return 4;
    case DeclType::kFloat2: return 8;
    case DeclType::kFloat3: return 12;
    case DeclType::kFloat4: return 16;
    case DeclType::kD3dColor:
    case DeclType::kUByte4:
    case DeclType::kUByte4N:
    case DeclType::kShort2:
    case DeclType::kShort2N:
    case DeclType::kUShort2N:
    case DeclType::kUDec3:
    case DeclType::kDec3N:
    case DeclType::kFloat16x2: return 4;
    case DeclType::kShort4:
    case DeclType::kShort4N:
    case DeclType::kUShort4N:
    case DeclType::kFloat16x4: return 8;
    case DeclType::kUnused: return 0;
    }
    return 0;
}

std::vector<VertexElement> TrimDeclaration(const VertexElement* elements, size_t count)
{
    std::vector<VertexElement> out;
    // The count is tested first, so a list without an end marker is not read past its last
    // element.
    for (size_t i = 0; i < count && !IsDeclEnd(elements[i]); ++i)
        out.push_back(elements[i]);
    return out;
}

// Takes the furthest end and not a sum, so elements may come in any order or overlap: a float3 at
// 0 and a colour at 12 give max(12, 16) = 16. An empty list gives 0.
uint32_t DeclarationStride(const std::vector<VertexElement>& elements)
{
    uint32_t stride = 0;
    for (const VertexElement& e : elements) {
        if (e.stream == 0)
            stride = std::max(stride, uint32_t{e.offset} + DeclTypeSize(e.type));
    }
    return stride;
}

std::optional<uint32_t> DeclarationOffset(const std::vector<VertexElement>& elements, DeclUsage usage,
                                          uint32_t usage_index)
{
    for (const VertexElement& e : elements) {
        if (e.usage == usage && e.usageIndex == usage_index)
            return e.offset;
    }
    return std::nullopt;
}

uint32_t FvfTexCoordCount(uint32_t fvf)
{
    // The four-bit field can say up to 15, but the dimension bits from 16 up have room for eight
    // sets; the cap also keeps the shift in FvfTexCoordDimension below 32.
    return std::min<uint32_t>((fvf & kFvfTexCountMask) >> kFvfTexCountShift, 8);
}

uint32_t FvfTexCoordDimension(uint32_t fvf, uint32_t set)
{
    switch ((fvf >> (16 + set * 2)) & 3) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    default: return 1;
    }
}

namespace {

DeclType FloatType(uint32_t n)
{
    switch (n) {
    case 1: return DeclType::kFloat1;
    case 2: return DeclType::kFloat2;
    case 3: return DeclType::kFloat3;
    default: return DeclType::kFloat4;
    }
}

} // namespace

std::vector<VertexElement> DeclarationFromFvf(uint32_t fvf)
{
    std::vector<VertexElement> out;
    uint16_t offset = 0;
    auto add = [&](DeclType type, DeclUsage usage, uint8_t index) {
        out.push_back({0, offset, type, 0, usage, index});
        offset = static_cast<uint16_t>(offset + DeclTypeSize(type));
    };
    uint32_t position = fvf & kFvfPositionMask;
    if (position == kFvfXyzRhw) {
        add(DeclType::kFloat4, DeclUsage::kPositionT, 0);
    } else if (position == kFvfXyzW) {
        add(DeclType::kFloat4, DeclUsage::kPosition, 0);
    } else if (position == kFvfXyz) {
        add(DeclType::kFloat3, DeclUsage::kPosition, 0);
    } else if (position >= kFvfXyzB1 && position <= kFvfXyzB5) {
        add(DeclType::kFloat3, DeclUsage::kPosition, 0);
        // Codes step by 2: kFvfXyzB4 gives (0xc - 0x4) / 2 = 4. With a last-beta flag that leaves
        // three weights, a float3 at 12, and the indices at 24.
        uint32_t betas = (position - kFvfXyzRhw) / 2; // 1..5
        bool last_is_index = (fvf & (kFvfLastBetaUByte4 | kFvfLastBetaD3dColor)) != 0;
        uint32_t weights = last_is_index ? betas - 1 : betas;
        while (weights > 0) { // more than four weights take two elements
            uint32_t n = std::min<uint32_t>(weights, 4);
            add(FloatType(n), DeclUsage::kBlendWeight, 0);
            weights -= n;
        }
        if (last_is_index) {
            add((fvf & kFvfLastBetaD3dColor) ? DeclType::kD3dColor : DeclType::kUByte4, DeclUsage::kBlendIndices, 0);
        }
    } else {
        return out;
    }
    if (fvf & kFvfNormal)
        add(DeclType::kFloat3, DeclUsage::kNormal, 0);
    if (fvf & kFvfPSize)
        add(DeclType::kFloat1, DeclUsage::kPSize, 0);
    if (fvf & kFvfDiffuse)
        add(DeclType::kD3dColor, DeclUsage::kColor, 0);
    if (fvf & kFvfSpecular)
        add(DeclType::kD3dColor, DeclUsage::kColor, 1);
    // For 0x112 the position is at 0, the normal at 12 and this adds a float2 at 24, a stride of
    // 32.
    for (uint32_t set = 0; set < FvfTexCoordCount(fvf); ++set) {
        add(FloatType(FvfTexCoordDimension(fvf, set)), DeclUsage::kTexCoord, static_cast<uint8_t>(set));
    }
    return out;
}

const std::vector<VertexElement>& FvfLayouts::Get(uint32_t fvf)
{
    // The made flag tells an unused slot from a cached code 0.
    for (const Entry& e : mEntries)
        if (e.made && e.fvf == fvf)
            return e.layout;
    // Slots are overwritten in turn, however recently they were hit, so the returned reference
    // shows this code's layout only until its slot comes round again.
    Entry& e = mEntries[mNext];
    mNext = (mNext + 1) % mEntries.size();
    e = {fvf, true, DeclarationFromFvf(fvf)};
    return e.layout;
}

uint32_t FvfVertexSize(uint32_t fvf)
{
    return DeclarationStride(DeclarationFromFvf(fvf));
}

} // namespace platform
