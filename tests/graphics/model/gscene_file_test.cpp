/*
 * Checks the binary model format from both ends: descriptions in XML are built into a
 * cGSceneFileData, written to bytes, read back, and compared field by field. FileBytes and Read
 * are the two halves of that trip, so a test can also alter the bytes between them. The later
 * tests feed in damage, either to the bytes before reading or to the records before
 * ValidateGSceneFile, and expect a refusal. The last one covers the builder alone and the messages
 * it gives for bad descriptions. The tests share no state; each builds its own data from text or
 * from words written by hand.
 */
#include "tools/model_builder/gscene_builder.h"
#include "graphics/source/directx/gscene_file.h"
#include "tests/graphics/model/gscene_fixtures.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Goes through a memory stream, so tests can compare, cut and patch the output as a plain string.
std::string FileBytes(const cGSceneFileData& data)
{
    cMemoryStream out;
    WriteGSceneFile(data, out);
    return BytesOf(out);
}

// Takes the length from the string, so zero bytes inside the file count and a shortened string is
// seen as a file that ends there.
bool Read(const std::string& bytes, cGSceneFileData& out, std::string* error = nullptr)
{
    return ReadGSceneFile(bytes.data(), bytes.size(), out, error);
}

// The header of a file with no names, no textures and every count 0.
std::string EmptyFile()
{
    // With no names and no textures, these four words are the whole 16 bytes before the first
    // table entry. HostileHeadersAreRefused patches byte 16 and depends on this.
    ByteWriter w;
    w.U32(kGSceneHeaderWord).U32(0).U32(0).U32(0);
    // One pair of words each for the 19 tables and then 3 more pairs; the last of the three
    // describes the vertex elements.
    for (int i = 0; i < 19 + 3; ++i)
        w.U32(0).U32(0);
    // The first word of this pair is the size of the blob, so here nothing follows it.
    w.U32(0).U32(0);
    return w.Str();
}

TEST(GSceneFile, EmptyFileHasNothing)
{
    cGSceneFileData data;
    std::string error;
    ASSERT_TRUE(Read(EmptyFile(), data, &error)) << error;
    EXPECT_TRUE(data.names.empty());
    EXPECT_TRUE(data.items.empty());
    EXPECT_TRUE(data.vertexBuffers.empty());
    EXPECT_TRUE(data.indexBuffers.empty());
    // What the writer makes of it reads back the same way.
    EXPECT_EQ(FileBytes(data).size(), EmptyFile().size());
}

// Both quads use the same vertex format, which is why one vertex buffer and one index buffer are
// enough for two items.
TEST(GSceneFile, ItemsOfOneLayoutShareTheBuffers)
{
    cGSceneFileData data;
    std::string error;
    ASSERT_TRUE(BuildGSceneFromXmlText(kTwoQuadsXml, data, &error)) << error;
    cGSceneFileData back;
    ASSERT_TRUE(Read(FileBytes(data), back, &error)) << error;
    ASSERT_EQ(back.items.size(), 2u);
    // The checks on the counts are ASSERTs because the lines below index into these vectors.
    ASSERT_EQ(back.vertexBuffers.size(), 1u);
    ASSERT_EQ(back.indexBuffers.size(), 1u);
    const cGSceneItemRecord& a = back.items[0];
    const cGSceneItemRecord& b = back.items[1];
    EXPECT_EQ(back.names[a.nameIndex], "door");
    EXPECT_EQ(back.names[b.nameIndex], "window");
    EXPECT_EQ(a.vertexBuffer, b.vertexBuffer);
    // Ranges run from first up to but not including end: four vertices per quad give 0..3 for the
    // door and 4..7 for the window.
    EXPECT_EQ(a.vertices, (cGSceneRange{0, 4}));
    EXPECT_EQ(b.vertices, (cGSceneRange{4, 8}));
    EXPECT_EQ(a.indices, (cGSceneRange{0, 6}));
    EXPECT_EQ(b.indices, (cGSceneRange{6, 12}));
    // 0x102 is position (0x002) plus one set of texture coordinates (0x100), the format given to a
    // quad that names none.
    EXPECT_EQ(back.vertexBuffers[0].fvf, 0x102u);
    EXPECT_EQ(back.vertexBuffers[0].vertexCount, 8u);
    // Indices count from each item's first vertex.
    EXPECT_EQ(back.indexBuffers[0], (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 0, 1, 2, 2, 3, 0}));
    // The box of the window's quad (x 10, y 20, 30 by 40).
    EXPECT_EQ(std::vector<float>(b.box, b.box + 6), (std::vector<float>{10, 20, 0, 40, 60, 0}));
    ASSERT_EQ(back.subsets.size(), 2u);
    // Unlike the index values, startIndex counts from the start of the shared buffer: the door
    // takes indices 0..5, so the window's two triangles take 6..11.
    EXPECT_EQ(back.subsets[1].startIndex, 6u);
    EXPECT_EQ(back.subsets[1].primitiveCount, 2u);
    ASSERT_EQ(back.subsets[1].textures.Size(), 1u);
    // A subset reaches its texture name in two steps: its range selects entries of textures, and
    // each entry is an index into names.
    EXPECT_EQ(back.names[back.textures[back.subsets[1].textures.first]], "glass");
}

TEST(GSceneFile, DeclarationBufferDataFollowTheElementTable)
{
    cGSceneFileData data;
    std::string error;
    ASSERT_TRUE(BuildGSceneFromXmlText(kDeclarationXml, data, &error)) << error;
    const std::string bytes = FileBytes(data);
    cGSceneFileData back;
    ASSERT_TRUE(Read(bytes, back, &error)) << error;
    ASSERT_EQ(back.vertexBuffers.size(), 1u);
    const cGSceneVertexBufferDesc& vb = back.vertexBuffers[0];
    EXPECT_EQ(vb.fvf, kGSceneDeclaration);
    // Two declared elements make a range of three because the end marker is stored as an element
    // too.
    ASSERT_EQ(vb.elements, (cGSceneRange{0, 3}));
    EXPECT_EQ(back.elements[0].usage, platform::DeclUsage::kPosition);
    EXPECT_EQ(back.elements[1].usage, platform::DeclUsage::kTexCoord);
    // The position is three floats, so the texture coordinate starts at byte 12; its two floats
    // bring the stride to 20.
    EXPECT_EQ(back.elements[1].offset, 12u);
    EXPECT_TRUE(platform::IsDeclEnd(back.elements[2]));
    EXPECT_EQ(GSceneVertexStride(vb, back.elements), 20u);

    // Locate the vertex data by the rule: after the blob P, at P + element
    // offset + 8 x element count.
    auto u32 = [&](size_t at) {
        // Copied out rather than read through a cast pointer, so the position need not be aligned
        // for a uint32_t.
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Skips the header word. Each of the next three blocks starts with its own count: the pool
    // counts bytes, the other two count 4-byte entries, hence the factor 4.
    size_t pos = 4;
    pos += 4 + u32(pos);     // name pool
    pos += 4 + 4 * u32(pos); // name offsets
    pos += 4 + 4 * u32(pos); // texture entries
    // Past the 19 tables of 8 bytes each. From here the element pair lies at +16 and the blob size
    // at +24.
    const size_t buffers = pos + 19 * 8;
    const uint32_t blob = u32(buffers + 24);
    // The pair that holds the blob size ends at +32, and the blob starts right there; p is the
    // first byte after it.
    const size_t p = buffers + 24 + 8 + blob;
    // An element takes 8 bytes, so with three of them the vertices start 24 bytes after the
    // element table.
    const size_t vertexData = p + u32(buffers + 16) + 8 * size_t(u32(buffers + 20));
    float first[5];
    // 20 bytes are one vertex of this layout, so the five floats are the first vertex of the
    // description.
    std::memcpy(first, bytes.data() + vertexData, 20);
    EXPECT_EQ(std::vector<float>(first, first + 5), (std::vector<float>{1, 2, 3, 0.25f, 0.75f}));
}

TEST(GSceneFile, AnimatedItemsRoundTrip)
{
    cGSceneFileData data;
    std::string error;
    ASSERT_TRUE(BuildGSceneFromXmlText(kAnimatedXml, data, &error)) << error;
    cGSceneFileData back;
    ASSERT_TRUE(Read(FileBytes(data), back, &error)) << error;
    ASSERT_EQ(back.items.size(), 3u);
    EXPECT_EQ(back.items[0].animationKind, uint32_t(kGSceneAnimationFrameSheet));
    EXPECT_EQ(back.items[1].animationKind, uint32_t(kGSceneAnimationVertexKeys));
    EXPECT_EQ(back.items[2].animationKind, uint32_t(kGSceneAnimationBones));
    ASSERT_EQ(back.frameLayouts.size(), 1u);
    EXPECT_EQ(back.frameLayouts[0].frameCount, 8u);
    EXPECT_EQ(back.frameLayouts[0].columns, 4u);
    // Clips of items and motions share one table in the order of the description: run, flow, step,
    // turn, rest, go.
    ASSERT_EQ(back.clips.size(), 6u);
    EXPECT_EQ(back.names[back.clips[0].nameIndex], "run");
    EXPECT_EQ(back.clips[0].end, 7.0f);
    // Clip 2 is "step", the one described with snap="true".
    EXPECT_EQ(back.clips[2].options & kGSceneClipSnapKeys, kGSceneClipSnapKeys);
    ASSERT_EQ(back.channels.size(), 1u);
    EXPECT_EQ(back.channels[0].kind, uint8_t(kGSceneChannelTexCoord));
    ASSERT_EQ(back.skins.size(), 1u);
    EXPECT_EQ(back.skins[0].rootBones, (cGSceneRange{0, 1}));
    ASSERT_EQ(back.bones.size(), 2u);
    // Children are a range of the same bone table: the root at 0 has the single child at 1, the
    // tip.
    EXPECT_EQ(back.bones[0].children, (cGSceneRange{1, 2}));
    ASSERT_EQ(back.skinBones.size(), 2u);
    EXPECT_EQ(back.names[back.skinBones[1].nameIndex], "tip");
    ASSERT_EQ(back.motions.size(), 1u);
    // One translation for each of the motion's two keys.
    EXPECT_EQ(back.motions[0].translations.Size(), 2u);
    ASSERT_EQ(back.collisions.size(), 1u);
    EXPECT_EQ(back.collisions[0].kind, uint32_t(kGSceneCollisionIndexed));
    EXPECT_EQ(back.collisionIndices, (std::vector<uint16_t>{0, 1, 2}));
    // Writing what was read gives the same bytes.
    EXPECT_EQ(FileBytes(back), FileBytes(data));
}

// Tries each length from 0 up to one byte short of the whole file; the full length is left out
// because it must read.
TEST(GSceneFile, TruncatedFilesAreRefused)
{
    cGSceneFileData data;
    ASSERT_TRUE(BuildGSceneFromXmlText(kAnimatedXml, data, nullptr));
    const std::string bytes = FileBytes(data);
    for (size_t n = 0; n < bytes.size(); ++n) {
        cGSceneFileData back;
        EXPECT_FALSE(Read(bytes.substr(0, n), back)) << n;
        // A refused read must not hand back a half-filled model, even when the cut comes after the
        // item records.
        EXPECT_TRUE(back.items.empty());
    }
}

// Every byte of the file overwritten in turn: each result is read or
// refused, and what is read passes the checks.
TEST(GSceneFile, DamagedBytesNeverBreakTheReader)
{
    cGSceneFileData data;
    ASSERT_TRUE(BuildGSceneFromXmlText(kAnimatedXml, data, nullptr));
    const std::string bytes = FileBytes(data);
    for (uint8_t value : {0x00, 0x01, 0x7f, 0xff}) {
        for (size_t at = 0; at < bytes.size(); ++at) {
            // A fresh copy each time, so just one byte differs from the good file.
            std::string damaged = bytes;
            damaged[at] = char(value);
            cGSceneFileData back;
            // A refusal counts as a pass here. Some changes are harmless, for instance when the
            // byte already had that value, and then the result has to validate.
            if (Read(damaged, back)) {
                EXPECT_TRUE(ValidateGSceneFile(back, nullptr)) << at;
            }
        }
    }
}

TEST(GSceneFile, HostileRecordsAreRefused)
{
    cGSceneFileData good;
    ASSERT_TRUE(BuildGSceneFromXmlText(kAnimatedXml, good, nullptr));
    // The undamaged model must pass first, or a refusal below would prove nothing about the
    // damage.
    ASSERT_TRUE(ValidateGSceneFile(good, nullptr));
    // The lambdas capture nothing, so they convert to plain function pointers; each gets the copy
    // to damage as its argument.
    struct Case {
        const char* what;
        void (*damage)(cGSceneFileData&);
    } cases[] = {
        {"texture name", [](cGSceneFileData& d) { d.textures.push_back(uint32_t(d.names.size())); }},
        {"item name", [](cGSceneFileData& d) { d.items[0].nameIndex = 1000; }},
        {"subset range", [](cGSceneFileData& d) { d.items[0].subsets.end = 99; }},
        {"reversed range",
         [](cGSceneFileData& d) {
             // The first is greater than the end, so computing a size by unsigned subtraction
             // would wrap to a huge number.
             d.items[0].clips = {2, 1};
         }},
        {"vertex buffer", [](cGSceneFileData& d) { d.items[0].vertexBuffer = 7; }},
        {"vertex range", [](cGSceneFileData& d) { d.items[0].vertices.end = 1000; }},
        {"index value", [](cGSceneFileData& d) { d.indexBuffers[0][0] = 500; }},
        {"subset indices", [](cGSceneFileData& d) { d.subsets[0].primitiveCount = 50; }},
        {"layout index", [](cGSceneFileData& d) { d.items[0].animationIndex = 3; }},
        {"bone cycle",
         [](cGSceneFileData& d) {
             // The root already has bone 1 as its child; this makes the root a child of bone 1, so
             // a walk down the tree would never end.
             d.bones[1].children = {0, 1};
         }},
        {"short bone track", [](cGSceneFileData& d) { d.boneTracks[0].rotations.end -= 1; }},
        {"channel keys", [](cGSceneFileData& d) { d.channels[0].firstKey = 1; }},
        {"channel element", [](cGSceneFileData& d) { d.channels[0].usageIndex = 3; }},
        {"motion range", [](cGSceneFileData& d) { d.motions[0].colors.end = 1000; }},
        {"collision index", [](cGSceneFileData& d) { d.collisionIndices[2] = 3; }},
        {"vertex bytes", [](cGSceneFileData& d) { d.vertexBuffers[0].data.pop_back(); }},
        {"format code", [](cGSceneFileData& d) { d.vertexBuffers[0].fvf = 0x100; }},
    };
    for (const Case& c : cases) {
        cGSceneFileData bad = good;
        c.damage(bad);
        std::string error;
        EXPECT_FALSE(ValidateGSceneFile(bad, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(GSceneFile, HostileHeadersAreRefused)
{
    // The pool "a\0" is built with an explicit length, since a bare literal would stop at the
    // zero. A count of 0x40000000 names at 4 bytes each is exactly 2^32 bytes, which is 0 in
    // 32-bit arithmetic. Offset 2 is the first one outside a pool of two bytes.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"pool beyond the file", ByteWriter().U32(0).U32(0xfffffff0).Str()},
        {"name count beyond the file", ByteWriter().U32(0).U32(2).Bytes(std::string("a\0", 2)).U32(0x40000000).Str()},
        {"name outside the pool", ByteWriter().U32(0).U32(2).Bytes(std::string("a\0", 2)).U32(1).U32(2).Str()},
        {"name without its zero", ByteWriter().U32(0).U32(2).Bytes("ab").U32(1).U32(0).Str()},
    };
    for (const Case& c : cases) {
        cGSceneFileData data;
        std::string error;
        EXPECT_FALSE(Read(c.bytes, data, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // A table that reaches past the blob.
    std::string bytes = EmptyFile();
    // Offset 0 alone is accepted, as the empty file shows; it is the count that cannot fit,
    // because the blob has no bytes.
    const uint32_t huge[2] = {0, 0x10000000};
    std::memcpy(&bytes[16], huge, 8); // table 0: offset 0, a quarter billion items
    cGSceneFileData data;
    EXPECT_FALSE(Read(bytes, data));
}

TEST(GSceneBuilder, MalformedDescriptionsSayWhy)
{
    // Each description has one mistake, and says is a piece of the message expected for it. A
    // vertex of the default format is five floats, so "1 2 3 4" falls one short, while "1 2 3 4 x"
    // has five entries and fails on the x instead. Index 9 is out of reach for a quad with four
    // vertices.
    struct Case {
        const char* xml;
        const char* says;
    } cases[] = {
        {"<model/>", "<gscene>"},
        {"<gscene><item/></gscene>", "without a name"},
        {"<gscene><item name=\"a\" format=\"0x100\"/></gscene>", "not usable"},
        {"<gscene><item name=\"a\"><vertices>1 2 3 4</vertices></item></gscene>", "whole vertices"},
        {"<gscene><item name=\"a\"><vertices>1 2 3 4 x</vertices></item></gscene>", "not a number"},
        {"<gscene><item name=\"a\"><quad/><indices>0 1</indices></item></gscene>", "whole triangles"},
        {"<gscene><item name=\"a\"><quad/><indices>9 9 9</indices></item></gscene>", "beyond its vertices"},
        {"<gscene><item name=\"a\" layout=\"position:float3 bogus:float2\"/></gscene>", "not known"},
        {"<gscene><item name=\"a\"><quad/><framesheet/><skin/></item></gscene>", "one animation"},
        // Lists of threes and fours cut short inside their last group.
        {"<gscene><motion name=\"m\"><translation>1</translation></motion></gscene>", "groups of 3"},
        {"<gscene><motion name=\"m\"><rotation>0 0 0 1 0</rotation></motion></gscene>", "groups of 4"},
        {"<gscene><collision name=\"c\" kind=\"triangles\"><vertices>1 2 3 4</vertices></collision></gscene>",
         "groups of 3"},
    };
    for (const Case& c : cases) {
        cGSceneFileData data;
        std::string error;
        EXPECT_FALSE(BuildGSceneFromXmlText(c.xml, data, &error)) << c.xml;
        // Searches for the phrase only, so the rest of the message may be reworded without
        // breaking this test.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.xml << ": " << error;
    }
}

} // namespace
