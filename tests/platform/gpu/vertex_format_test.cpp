/*
 * Checks the vertex layout helpers against byte counts written out by hand. One test pins the size
 * of each single declaration type, one expands FVF codes into element lists, and one trims a
 * declaration array and takes its stride. The offsets and strides in the later tests rest on the
 * type sizes pinned in the first.
 */
#include "platform/gpu/vertex_format.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(VertexFormatTest, EveryDeclarationTypeHasItsSize)
{
    struct Case {
        DeclType type;
        uint32_t bytes;
    };
    // The size does not always follow from a component count: kUDec3 and kDec3N pack three
    // components into one 32-bit word, and kUnused takes no bytes.
    const Case cases[] = {
        {DeclType::kFloat1, 4},    {DeclType::kFloat2, 8},  {DeclType::kFloat3, 12}, {DeclType::kFloat4, 16},
        {DeclType::kD3dColor, 4},  {DeclType::kUByte4, 4},  {DeclType::kShort2, 4},  {DeclType::kShort4, 8},
        {DeclType::kUByte4N, 4},   {DeclType::kShort2N, 4}, {DeclType::kShort4N, 8}, {DeclType::kUShort2N, 4},
        {DeclType::kUShort4N, 8},  {DeclType::kUDec3, 4},   {DeclType::kDec3N, 4},   {DeclType::kFloat16x2, 4},
        {DeclType::kFloat16x4, 8}, {DeclType::kUnused, 0},
    };
    // The message carries the type's number, since the loop alone would not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(DeclTypeSize(c.type), c.bytes) << int(c.type);
}

TEST(VertexFormatTest, CodesExpandToTheirFullLayout)
{
    // `offset` counts bytes from the start of the vertex; `index` tells apart elements of one
    // usage, as with the specular colour, which is kColor 1.
    struct Element {
        DeclUsage usage;
        uint8_t index;
        DeclType type;
        uint16_t offset;
    };
    struct Case {
        uint32_t fvf;
        uint32_t size;
        std::vector<Element> elements;
    };
    // Offsets are running sums of the sizes before them. With kFvfXyzB4 and kFvfLastBetaUByte4 the
    // position ends at 12, three float weights at 24, the four index bytes at 28, the normal at 40
    // and two texture floats at 48.
    const Case cases[] = {
        {kFvfXyz | kFvfTex1,
         20,
         {{DeclUsage::kPosition, 0, DeclType::kFloat3, 0}, {DeclUsage::kTexCoord, 0, DeclType::kFloat2, 12}}},
        {kFvfXyz | kFvfDiffuse | kFvfTex1,
         24,
         {{DeclUsage::kPosition, 0, DeclType::kFloat3, 0},
          {DeclUsage::kColor, 0, DeclType::kD3dColor, 12},
          {DeclUsage::kTexCoord, 0, DeclType::kFloat2, 16}}},
        {kFvfXyzRhw | kFvfDiffuse,
         20,
         {{DeclUsage::kPositionT, 0, DeclType::kFloat4, 0}, {DeclUsage::kColor, 0, DeclType::kD3dColor, 16}}},
        // Three weights and a byte index set, as vertex blending uses them.
        {kFvfXyzB4 | kFvfLastBetaUByte4 | kFvfNormal | kFvfTex1,
         48,
         {{DeclUsage::kPosition, 0, DeclType::kFloat3, 0},
          {DeclUsage::kBlendWeight, 0, DeclType::kFloat3, 12},
          {DeclUsage::kBlendIndices, 0, DeclType::kUByte4, 24},
          {DeclUsage::kNormal, 0, DeclType::kFloat3, 28},
          {DeclUsage::kTexCoord, 0, DeclType::kFloat2, 40}}},
        {kFvfXyzB2 | kFvfPSize | kFvfSpecular,
         28,
         {{DeclUsage::kPosition, 0, DeclType::kFloat3, 0},
          {DeclUsage::kBlendWeight, 0, DeclType::kFloat2, 12},
          {DeclUsage::kPSize, 0, DeclType::kFloat1, 20},
          {DeclUsage::kColor, 1, DeclType::kD3dColor, 24}}},
        {kFvfXyz | kFvfTex2 | FvfTexCoordSize3(1) | FvfTexCoordSize1(0),
         28,
         {{DeclUsage::kPosition, 0, DeclType::kFloat3, 0},
          {DeclUsage::kTexCoord, 0, DeclType::kFloat1, 12},
          {DeclUsage::kTexCoord, 1, DeclType::kFloat3, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fvf);
        EXPECT_EQ(FvfVertexSize(c.fvf), c.size);
        std::vector<VertexElement> layout = DeclarationFromFvf(c.fvf);
        // This must stop the test on a mismatch, because the loop below indexes both lists by the
        // same `i`.
        ASSERT_EQ(layout.size(), c.elements.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            EXPECT_EQ(layout[i].usage, c.elements[i].usage);
            EXPECT_EQ(layout[i].usageIndex, c.elements[i].index);
            EXPECT_EQ(layout[i].type, c.elements[i].type);
            EXPECT_EQ(layout[i].offset, c.elements[i].offset);
            // Finds the element by usage and index instead of by place: in the last case texture
            // set 1 must give 16, not set 0's 12.
            EXPECT_EQ(DeclarationOffset(layout, c.elements[i].usage, c.elements[i].index), c.elements[i].offset);
        }
    }
    EXPECT_TRUE(DeclarationFromFvf(kFvfDiffuse).empty()); // no position
    EXPECT_FALSE(DeclarationOffset(DeclarationFromFvf(kFvfXyz), DeclUsage::kTexCoord, 0));
}

TEST(VertexFormatTest, DeclarationStrideCountsEveryType)
{
    const VertexElement elements[] = {
        {0, 0, DeclType::kFloat3, 0, DeclUsage::kPosition, 0},
        {0, 12, DeclType::kD3dColor, 0, DeclUsage::kColor, 0},
        {0, 16, DeclType::kShort4N, 0, DeclUsage::kNormal, 0},
        {0, 24, DeclType::kFloat16x2, 0, DeclUsage::kTexCoord, 0},
        DeclEnd(),
        {0, 99, DeclType::kFloat4, 0, DeclUsage::kTexCoord, 1}, // after the end: ignored
    };
    // The count passed covers all six entries; four come back, so the end marker is dropped too.
    std::vector<VertexElement> list = TrimDeclaration(elements, std::size(elements));
    ASSERT_EQ(list.size(), 4u);
    // The last element starts at 24 and takes 4 bytes, giving 28.
    EXPECT_EQ(DeclarationStride(list), 28u);
}

} // namespace
} // namespace platform
