/*
 * Checks the resource pack format from both sides: the bytes the manager saves from a folder, and
 * what comes back when a pack is opened or read directly. The PackTest cases go through the shared
 * resource manager, with containers opened from temporary folders and pack files. The PackReader
 * cases give hand-built bytes to ReadResourcePack and look at the directory it fills. A pack is
 * laid out as magic, name table, entry count, 16-byte entries and then the data, with offsets
 * counted from the start of the pack.
 */
#include "basic/source/win32/file_stream.h"
#include "platform/os/file.h"
#include "resource_man/source/interned_name_array.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_pack.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;

// The manager outlives a single test, so the fixture records each path it opens and takes the
// containers out again afterwards. TearDown runs before the members are destroyed, so the
// containers go before mFolder does.
class PackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cProbeResource::Install(); }
    static cResourceManager& Manager() { return *cResourceManager::Acquire(); }
    // A test may have removed one of these containers itself, as the stream test does with its
    // folder, so RemoveContainer can be called here for a path that is already gone.
    void TearDown() override
    {
        for (const std::string& path : mOpened)
            Manager().RemoveContainer(path);
    }
    // The path is recorded before the add, so TearDown covers it even when a check fails. The
    // returned container belongs to the manager; tests must not delete it or use it after
    // RemoveContainer.
    cResourcesContainer* Open(const std::string& path)
    {
        mOpened.push_back(path);
        EXPECT_TRUE(Manager().AddContainer(path));
        return Manager().FindContainer(path);
    }
    // Opens the folder as a container and saves it to memory. The container stays open until
    // TearDown, so its resources remain registered for the rest of the test.
    std::string Pack(const std::string& folder)
    {
        Open(folder);
        cMemoryStream out;
        EXPECT_TRUE(Manager().SavePack(folder, out));
        return BytesOf(out);
    }

    TempFolder mFolder;
    std::vector<std::string> mOpened;
};

TEST_F(PackTest, TwoResourcesGiveTheGoldenBytes)
{
    const fs::path root = mFolder.Path() / "golden_two";
    WriteFileAt(root / "a.xml", "<a/>");
    WriteFileAt(root / "b.xml", "<b/>");
    // The table lists names in order of first use, a resource's name before its type: a is 0, xml
    // is 1, b is 2. The second entry reuses index 1 for its type.
    const std::string names = ByteWriter().U32(3).Name("a").Name("xml").Name("b").Str();
    // The data starts after the magic (4), the name table, the entry count (4) and two entries of
    // 16 bytes.
    const uint32_t data = uint32_t(4 + names.size() + 4 + 2 * 16);
    // An entry holds offset, size, type index and name index. The second file starts 4 bytes after
    // the first, because "<a/>" is 4 bytes long and nothing pads it.
    const std::string expected = ByteWriter()
                                     .Bytes("\x72\x70\x66\x65")
                                     .Bytes(names)
                                     .U32(2)
                                     .U32(data)
                                     .U32(4)
                                     .I32(1)
                                     .I32(0)
                                     .U32(data + 4)
                                     .U32(4)
                                     .I32(1)
                                     .I32(2)
                                     .Bytes("<a/><b/>")
                                     .Str();
    EXPECT_EQ(Pack(root.string()), expected);
}

TEST_F(PackTest, AnEmptyContainerIsTwelveBytes)
{
    fs::create_directories(mFolder.Path() / "golden_empty");
    // The magic, a name count of 0 and an entry count of 0 take 4 bytes each. The magic is the
    // same four bytes as in the two-file pack, lowest byte first.
    EXPECT_EQ(Pack((mFolder.Path() / "golden_empty").string()), ByteWriter().U32(0x65667072).U32(0).U32(0).Str());
}

TEST_F(PackTest, FolderToPackToContainerKeepsNamesTypesAndBytes)
{
    const fs::path root = mFolder.Path() / "round_trip";
    WriteFileAt(root / "config.xml", "<config><title name=\"Copperfen\"/></config>");
    // The explicit length keeps the leading zero byte, which would otherwise end the literal and
    // leave an empty file.
    WriteFileAt(root / "sub" / "raw.dat", std::string("\0\xff\x10", 3));
    // This file and the next share name and type in different folders. Both must be packed,
    // neither replacing the other.
    WriteFileAt(root / "sub" / "deeper" / "same.probe", "first");
    WriteFileAt(root / "same.probe", "second");
    WriteFileAt(root / "empty.dat", "");
    WriteFileAt(root / "texts.resource",
                "<resource name=\"menu_texts\" type=\"texts\"><chapter name=\"c\"><section name=\"s\">"
                "<i name=\"a\" text=\"One\"/><i name=\"b\" text=\"One\"/><i text=\"\xc3\xa9\"/></section></chapter>"
                "</resource>");
    cResourcesContainer* folder = Open(root.string());
    const std::string packPath = mFolder.File("round_trip.pak");
    {
        // The inner block ends the stream's life before the same path is opened as a container.
        cFileStream file(packPath.c_str(), platform::kCreateAlways, platform::kAccessRead | platform::kAccessWrite,
                         platform::kShareRead);
        ASSERT_TRUE(Manager().SavePack(root.string(), file));
    }
    cResourcesContainer* pack = Open(packPath);
    ASSERT_TRUE(pack->IsPack());
    // The loop below pairs resources by index, so the pack must keep the folder's order as well as
    // its count.
    ASSERT_EQ(pack->GetResources().size(), folder->GetResources().size());
    for (size_t i = 0; i < pack->GetResources().size(); ++i) {
        cResource& a = *folder->GetResources()[i];
        cResource& b = *pack->GetResources()[i];
        EXPECT_EQ(a.GetName(), b.GetName()) << i;
        EXPECT_EQ(a.GetTypeKey(), b.GetTypeKey()) << i;
        // Both sides are compared as Save writes them, not as they are stored: the text table is
        // XML in the folder but binary in the pack.
        cMemoryStream savedA, savedB;
        a.Save(savedA);
        b.Save(savedB);
        EXPECT_EQ(BytesOf(savedA), BytesOf(savedB)) << a.GetName().GetString();
    }
    // Same name and class twice: the later one is found by name.
    auto* second = cProbeResource::GetRegistry().Find(cNameId("same"));
    // Folder and pack are both open, so four probes are called "same". The lookup gives the one
    // created last, the pack's second, which holds the bytes of the file at the root.
    ASSERT_NE(second, nullptr);
    cMemoryStream bytes;
    second->GetAccessor()->CopyTo(bytes);
    EXPECT_EQ(BytesOf(bytes), "second");

    // The packed text table reads its binary form on the first reference.
    cResourceHandle<cTextsResource> texts("menu_texts");
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->GetAccessor() != nullptr, true);
    // Items "a" and "b" have equal text and must still come back as two items. The third has no
    // name attribute and gets kNameDefault.
    ASSERT_EQ(texts->GetItems().size(), 3u);
    EXPECT_EQ(texts->GetItems()[1].item.GetString(), "b");
    EXPECT_EQ(texts->GetItems()[1].text, u"One");
    EXPECT_EQ(texts->GetItems()[2].item, kNameDefault);
    EXPECT_EQ(texts->GetItems()[2].text, u"\u00e9");
}

TEST_F(PackTest, EntriesOfUnknownTypesAreSkipped)
{
    // The indices are keep 0, probe 1, drop 2 and no_creator 3.
    const std::string names = ByteWriter().U32(4).Name("keep").Name("probe").Name("drop").Name("no_creator").Str();
    const uint32_t data = uint32_t(4 + names.size() + 4 + 32);
    // Both entries are well formed, with one byte of data each. The second differs in its type,
    // index 3, for which no resource class is registered, so the type alone decides that it is
    // left out.
    const std::string bytes = ByteWriter()
                                  .U32(kResourcePackMagic)
                                  .Bytes(names)
                                  .U32(2)
                                  .U32(data)
                                  .U32(1)
                                  .I32(1)
                                  .I32(0)
                                  .U32(data + 1)
                                  .U32(1)
                                  .I32(3)
                                  .I32(2)
                                  .Bytes("kd")
                                  .Str();
    WriteFileAt(mFolder.Path() / "unknown_type.pak", bytes);
    cResourcesContainer* pack = Open(mFolder.File("unknown_type.pak"));
    // The unknown type costs just its own entry: the pack still opens and keeps the other one.
    ASSERT_EQ(pack->GetResources().size(), 1u);
    EXPECT_EQ(pack->GetResources()[0]->GetName().GetString(), "keep");
}

TEST_F(PackTest, EntriesReadInAnyOrderAndOutliveThePackFile)
{
    const fs::path root = mFolder.Path() / "streams";
    // 70000 bytes go past what 16 bits can count. The pattern repeats every 253 bytes, which is
    // out of step with power-of-two block sizes, so data taken from a wrong block shows up as a
    // difference.
    std::string big(70000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i % 253);
    // The expected bytes are looked up by resource name below, so the test does not depend on the
    // order of entries in the pack.
    const std::map<std::string, std::string> files = {{"big", big}, {"one", "x"}, {"five", "12345"}};
    for (const auto& [name, bytes] : files)
        WriteFileAt(root / (name + ".probe"), bytes);
    const std::string packPath = mFolder.File("streams.pak");
    {
        cMemoryStream packed;
        Open(root.string());
        ASSERT_TRUE(Manager().SavePack(root.string(), packed));
        // Removing the folder's container first leaves the pack's probes as the ones with these
        // names.
        Manager().RemoveContainer(root.string());
        WriteFileAt(packPath, BytesOf(packed));
    }
    cResourcesContainer* pack = Open(packPath);
    ASSERT_EQ(pack->GetResources().size(), files.size());
    // Deleted under the open pack: its entries still read.
    fs::remove(packPath);

    // Each entry as a whole, last to first, then its stream read from the
    // middle and from its end, and a read past its end.
    for (size_t i = files.size(); i-- > 0;) {
        cResource& resource = *pack->GetResources()[i];
        const std::string& expected = files.at(resource.GetName().GetString());
        // CopyTo runs before the stream is used, so the seeks below also show that an earlier full
        // read does not disturb later ones.
        cMemoryStream whole;
        EXPECT_TRUE(resource.GetAccessor()->CopyTo(whole));
        EXPECT_EQ(BytesOf(whole), expected);

        cDataStream* stream = resource.GetAccessor()->GetStream();
        // The buffer is 8 bytes larger than the entry, so the read asks for more than is left and
        // must stop at the entry's end, not run into its neighbour. For "12345" it starts at 2,
        // asks for 13 bytes and gets the 3 bytes "345".
        std::string part(expected.size() + 8, '?');
        stream->Seek(int64_t(expected.size() / 2), cDataStream::kSeekBegin);
        const uint32_t got = stream->Read(part.data(), uint32_t(part.size()));
        EXPECT_EQ(part.substr(0, got), expected.substr(expected.size() / 2));
        // The end meant here is the entry's, not the pack file's: one byte back gives the entry's
        // last byte, and the read after it gives 0.
        stream->Seek(-1, cDataStream::kSeekEnd);
        char last = 0;
        EXPECT_EQ(stream->Read(&last, 1), 1u);
        EXPECT_EQ(last, expected.back());
        EXPECT_EQ(stream->Read(&last, 1), 0u);
        // Seeking beyond the end is allowed, but a read from there must return nothing, even where
        // the pack file has more bytes.
        stream->Seek(int64_t(expected.size()) + 100, cDataStream::kSeekBegin);
        EXPECT_EQ(stream->Read(part.data(), 4), 0u);
    }
}

// A valid pack of three one-byte probes to damage.
std::string ThreeProbes(uint32_t* dataStart = nullptr)
{
    // The indices are p0 0, probe 1, p1 2 and p2 3, so the type index is 1 in all three entries
    // and the name indices are 0, 2 and 3.
    const std::string names = ByteWriter().U32(4).Name("p0").Name("probe").Name("p1").Name("p2").Str();
    const uint32_t data = uint32_t(4 + names.size() + 4 + 3 * 16);
    if (dataStart)
        *dataStart = data;
    return ByteWriter()
        .U32(kResourcePackMagic)
        .Bytes(names)
        .U32(3)
        .U32(data)
        .U32(1)
        .I32(1)
        .I32(0)
        .U32(data + 1)
        .U32(1)
        .I32(1)
        .I32(2)
        .U32(data + 2)
        .U32(1)
        .I32(1)
        .I32(3)
        .Bytes("abc")
        .Str();
}

TEST(PackReader, EveryTruncationReadsOnlyWhatIsThere)
{
    uint32_t data = 0;
    const std::string whole = ThreeProbes(&data);
    const size_t header = data - 3 * 16; // magic, names and the entry count
    LogCapture log;
    // The upper bound is included, so the last round reads the undamaged pack and expects all
    // three entries.
    for (size_t length = 0; length <= whole.size(); ++length) {
        cMemoryStream in = StreamOf(whole.substr(0, length));
        cPackDirectory directory;
        // Reading succeeds once the magic, names and entry count are there. A cut among the
        // entries or the data costs entries, not the result.
        EXPECT_EQ(ReadResourcePack(in, "cut", directory), length >= header) << length;
        // An entry counts only when its data lies inside what is left.
        const size_t expected = length >= data ? std::min<size_t>(3, length - data) : 0;
        // At length == data the directory is complete but has no data behind it, so 0 entries
        // count. At data + 2 the first two probes do.
        EXPECT_EQ(directory.entries.size(), expected) << length;
        // The sum is taken in 64 bits so that the check cannot wrap around itself.
        for (const cPackEntry& entry : directory.entries)
            EXPECT_LE(uint64_t(entry.offset) + entry.size, length);
    }
}

TEST(PackReader, HugeCountsAndBadIndicesAreBoundedAndSkipped)
{
    LogCapture log;
    // Here entries is how many entries must survive the damage, and read is the result expected
    // from ReadResourcePack.
    struct Case {
        const char* what;
        std::string bytes;
        size_t entries;
        bool read;
    };
    const std::string names = ByteWriter().U32(4).Name("p0").Name("probe").Name("p1").Name("p2").Str();
    // Entries are {offset into the data, size, type index, name index}; the
    // data "abc" follows the directory.
    auto pack = [&](uint32_t count, std::vector<cPackEntry> entries) {
        // The size comes from the entries really written, not from count, so a case can claim more
        // entries than there are and still have correct offsets.
        const uint32_t data = uint32_t(4 + names.size() + 4 + 16 * entries.size());
        ByteWriter bytes;
        bytes.U32(kResourcePackMagic).Bytes(names).U32(count);
        // An offset of 0xFFFFFFFF is written as it stands, because adding data would wrap it to a
        // harmless value.
        for (const cPackEntry& e : entries)
            bytes.U32(e.offset == 0xFFFFFFFF ? e.offset : data + e.offset)
                .U32(e.size)
                .I32(e.typeIndex)
                .I32(e.nameIndex);
        return bytes.Bytes("abc").Str();
    };
    // One byte at the start of the data, of type "probe" and named "p0". It comes first in the
    // damaged directories to show that a bad neighbour does not take it along.
    const cPackEntry good{0, 1, 1, 0};
    // Damage in the name table fails the read, while a bad entry is just skipped. The valid name
    // indices are 0 to 3, so 4 is the first one outside. In the last case 0xFFFFFFFF + 2 is 1 in
    // 32 bits, which would pass a bounds check made in that width.
    const Case cases[] = {
        {"huge name count", ByteWriter().U32(kResourcePackMagic).U32(0xFFFFFFFF).Name("x").Str(), 0, false},
        {"huge name length", ByteWriter().U32(kResourcePackMagic).U32(1).U32(0x7FFFFFFF).Bytes("x").Str(), 0, false},
        {"huge entry count", pack(0xFFFFFFFF, {good}), 1, true},
        {"negative name index", pack(2, {good, {1, 1, 1, -1}}), 1, true},
        {"name index past the names", pack(2, {good, {1, 1, 1, 4}}), 1, true},
        {"type index past the names", pack(2, {good, {1, 1, 99, 0}}), 1, true},
        {"data past the end", pack(2, {good, {1, 9, 1, 2}}), 1, true},
        {"offset wraps in 32 bits", pack(2, {good, {0xFFFFFFFF, 2, 1, 2}}), 1, true},
    };
    for (const Case& c : cases) {
        cMemoryStream in = StreamOf(c.bytes);
        cPackDirectory directory;
        EXPECT_EQ(ReadResourcePack(in, "damaged", directory), c.read) << c.what;
        EXPECT_EQ(directory.entries.size(), c.entries) << c.what;
    }
    // There are eight cases, so this asks for an average of one message per case; a case may log
    // more than one.
    EXPECT_GE(log.Count("Pack damaged:"), 8u);
}

TEST(PackReader, AnotherMagicLoadsNothingAndLogsNothing)
{
    LogCapture log;
    std::string bytes = ThreeProbes();
    // The rest of the pack stays valid, so the magic alone decides. A stream with another magic is
    // refused quietly, not reported as damaged.
    bytes[0] = 'X';
    cMemoryStream in = StreamOf(bytes);
    cPackDirectory directory;
    EXPECT_FALSE(ReadResourcePack(in, "magic", directory));
    EXPECT_TRUE(directory.entries.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(InternedNameArray, RoundTripsAndReadsEmptyNames)
{
    cMemoryStream out;
    // The repeated name is written again in its place and counted, not merged, because entries
    // refer to names by position.
    WriteInternedNameArray(out, {cNameId("alpha"), cNameId(""), cNameId("alpha")});
    EXPECT_EQ(BytesOf(out), ByteWriter().U32(3).Name("alpha").Name("").Name("alpha").Str());
    // Writing left the position at the end, so the stream is rewound before it is read back.
    out.Seek(0, cDataStream::kSeekBegin);
    std::vector<cNameId> names;
    ASSERT_TRUE(ReadInternedNameArray(out, names));
    EXPECT_EQ(names, (std::vector<cNameId>{cNameId("alpha"), cNameId(""), cNameId("alpha")}));

    // Three names are read in turn from one stream. The last claims 5 bytes where 2 are left and
    // must give a default cNameId, not the partial "ab".
    cMemoryStream single = StreamOf(ByteWriter().Name("").Name("b").U32(5).Bytes("ab").Str());
    EXPECT_EQ(ReadInternedName(single), cNameId(""));
    EXPECT_EQ(ReadInternedName(single), cNameId("b"));
    EXPECT_EQ(ReadInternedName(single), cNameId()); // cut short
}

} // namespace
