/*
 * Turns a scene description tree into flat tables and bytes, and back. FlattenRoot walks the tree
 * and replaces names, texts and reference targets by table indices; WriteSceneFlatForm then writes
 * the tables one after another. ReadSceneFlatForm reads them in the same order and ends with
 * CheckForm, which tests the indices and ranges that ReadFlatRecord later follows without tests of
 * its own. So a form from a stream must pass the check before a tree is built from it.
 */
#include "game_scene/source/scene_flat_form.h"

#include "basic/source/string_util.h"
#include "basic/source/string_vector.h"
#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "resource_man/source/interned_name_array.h"

#include <algorithm>
#include <cstring>

namespace {

// Names are numbered in the order they are first met: with two names stored, a third new one gets
// index 2. Entries are only appended, so an index handed out earlier stays valid. The search is
// linear and runs for every name of every record.
uint32_t NameIndex(cSceneFlatForm& form, cNameId name)
{
    auto found = std::find(form.names.begin(), form.names.end(), name);
    if (found != form.names.end())
        return uint32_t(found - form.names.begin());
    form.names.push_back(name);
    return uint32_t(form.names.size() - 1);
}

uint32_t FloatBits(float value)
{
    // memcpy moves the bit pattern without breaking the aliasing rules, so a value such as -0.0
    // keeps its sign bit in the file.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

float BitsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// ---- record bytes

void PutRange(unsigned char*& p, const cSceneRange& range)
{
    PutU32(p, range.first);
    PutU32(p + 4, range.end);
    // p is taken by reference and moved on, so successive calls lay their ranges side by side.
    p += 8;
}

// Needs kSceneRecordSize bytes at p: 12 for three indices, 64 for the matrix, 16 for the color, 4
// for the flags and 40 for five ranges, 136 in all. A new field changes that constant and
// DecodeRecord too.
void EncodeRecord(const cSceneRecord& r, unsigned char* p)
{
    PutU32(p, r.name);
    PutU32(p + 4, r.type);
    PutU32(p + 8, r.marker);
    p += 12;
    for (int i = 0; i < 16; ++i, p += 4)
        PutU32(p, FloatBits(r.matrix.Data()[i]));
    const float color[4] = {r.color.r, r.color.g, r.color.b, r.color.a};
    for (float c : color) {
        PutU32(p, FloatBits(c));
        p += 4;
    }
    PutU32(p, r.flags);
    p += 4;
    PutRange(p, r.references);
    PutRange(p, r.durations);
    PutRange(p, r.loops);
    PutRange(p, r.properties);
    PutRange(p, r.children);
}

cSceneRange GetRange(const unsigned char*& p)
{
    cSceneRange range{GetU32(p), GetU32(p + 4)};
    p += 8;
    return range;
}

// Reads the fields in the order EncodeRecord puts them. The indices and ranges come out as stored;
// CheckForm judges them once all tables are loaded.
cSceneRecord DecodeRecord(const unsigned char* p)
{
    cSceneRecord r;
    r.name = GetU32(p);
    r.type = GetU32(p + 4);
    r.marker = GetU32(p + 8);
    p += 12;
    for (int i = 0; i < 16; ++i, p += 4)
        r.matrix.Data()[i] = BitsFloat(GetU32(p));
    float color[4];
    for (float& c : color) {
        c = BitsFloat(GetU32(p));
        p += 4;
    }
    r.color = {color[0], color[1], color[2], color[3]};
    r.flags = GetU32(p);
    p += 4;
    r.references = GetRange(p);
    r.durations = GetRange(p);
    r.loops = GetRange(p);
    r.properties = GetRange(p);
    r.children = GetRange(p);
    return r;
}

// ---- table I/O

template <class Second>
void WritePairArray(cDataStream& out, const std::vector<std::pair<uint32_t, Second>>& pairs)
{
    // A count in 4 bytes, then 8 bytes a pair: three pairs make 28 bytes. ReadPairArray expects
    // the same layout.
    std::vector<unsigned char> bytes(4 + pairs.size() * 8);
    PutU32(bytes.data(), uint32_t(pairs.size()));
    unsigned char* p = bytes.data() + 4;
    for (const auto& [first, second] : pairs) {
        PutU32(p, first);
        // Floats go out as their bits; passed on as a number, 1.5 would be converted to the
        // integer 1.
        if constexpr (std::is_same_v<Second, float>)
            PutU32(p + 4, FloatBits(second));
        else
            PutU32(p + 4, second);
        p += 8;
    }
    out.Write(bytes.data(), uint32_t(bytes.size()));
}

void WriteRecordArray(cDataStream& out, const std::vector<cSceneRecord>& records)
{
    std::vector<unsigned char> bytes(4 + records.size() * kSceneRecordSize);
    PutU32(bytes.data(), uint32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        EncodeRecord(records[i], bytes.data() + 4 + i * kSceneRecordSize);
    out.Write(bytes.data(), uint32_t(bytes.size()));
}

// Gives false so that a caller can set the reason and leave in one statement. A null error pointer
// means the caller does not want the reason.
bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A u32 count of elements of `size` bytes, then the elements in one block.
bool ReadBlock(cDataStream& in, uint32_t size, std::vector<unsigned char>& bytes, uint32_t& count)
{
    // The product is taken in 64 bits: 536870912 elements of 8 bytes would wrap to 0 in 32 bits
    // and pass. Testing before the resize keeps a damaged count from asking for more memory than
    // the stream has bytes.
    if (!ReadU32(in, count) || uint64_t(count) * size > BytesLeft(in))
        return false;
    bytes.resize(size_t(count) * size);
    // A count of zero succeeds without a read; otherwise a short read is a failure.
    return bytes.empty() || in.Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

template <class Second>
bool ReadPairArray(cDataStream& in, std::vector<std::pair<uint32_t, Second>>& pairs)
{
    std::vector<unsigned char> bytes;
    uint32_t count = 0;
    if (!ReadBlock(in, 8, bytes, count))
        return false;
    // The pairs are only unpacked here. Whether their indices fit other tables is left to
    // CheckForm.
    pairs.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* p = bytes.data() + size_t(i) * 8;
        pairs[i].first = GetU32(p);
        if constexpr (std::is_same_v<Second, float>)
            pairs[i].second = BitsFloat(GetU32(p + 4));
        else
            pairs[i].second = GetU32(p + 4);
    }
    return true;
}

bool RangeInside(const cSceneRange& range, size_t size)
{
    // An empty range may sit at the very end, as leaf records have it: for a table of 5, {5, 5}
    // passes while {4, 2} and {3, 6} fail.
    return range.first <= range.end && range.end <= size;
}

// Every index against its table; children after their parent, claimed once,
// and not too deep.
bool CheckForm(const cSceneFlatForm& f, std::string* error)
{
    const size_t names = f.names.size();
    // The entry tables are tested as a whole first, so each record below needs only its ranges
    // tested, not the entries inside them.
    for (const auto& [resource, item] : f.targets)
        if (resource >= names || item >= names)
            return Fail(error, "reference target names outside the name table");
    for (const auto& [property, target] : f.references)
        if (property >= names || target >= f.targets.size())
            return Fail(error, "reference entry outside its tables");
    for (const auto& duration : f.durations)
        if (duration.first >= names)
            return Fail(error, "duration clip outside the name table");
    // Only the clip is tested; the second value needs no limit because ReadFlatRecord takes
    // anything but 0 as true.
    for (const auto& loop : f.loops)
        if (loop.first >= names)
            return Fail(error, "loop clip outside the name table");
    for (const auto& [name, text] : f.properties)
        if (name >= names || text >= f.texts.size())
            return Fail(error, "property entry outside its tables");

    const size_t count = f.records.size();
    std::vector<uint32_t> depth(count, 0);
    std::vector<bool> claimed(count, false), reachable(count, false);
    if (count)
        reachable[0] = true;
    // One forward pass is enough: a parent comes before its children, so depth[i] and reachable[i]
    // are final when record i is reached.
    for (size_t i = 0; i < count; ++i) {
        const cSceneRecord& r = f.records[i];
        const std::string where = "record " + IntToString(int32_t(i));
        if (r.name >= names || r.type >= names || r.marker >= names)
            return Fail(error, where + " names outside the name table");
        if (!RangeInside(r.references, f.references.size()) || !RangeInside(r.durations, f.durations.size()) ||
            !RangeInside(r.loops, f.loops.size()) || !RangeInside(r.properties, f.properties.size()))
            return Fail(error, where + " entry range outside its table");
        if (!RangeInside(r.children, count))
            return Fail(error, where + " children outside the records");
        if (r.children.first == r.children.end)
            continue;
        // Indices must grow on the way down, which rules out cycles. Record 3 with children {3, 5}
        // would contain itself and fails here.
        if (r.children.first <= i)
            return Fail(error, where + " children do not follow it");
        // Bounds the recursion of ReadFlatRecord from record 0. The root is at depth 0, so a
        // record at depth 256 may exist but may not have children. Records that do not hang from
        // the root are not held to the limit.
        if (reachable[i] && depth[i] + 1 > kMaxSceneDepth)
            return Fail(error, "scene nested too deeply");
        // Each record belongs to one block at most, so the tree has no
        // shared subtrees and no more nodes than records.
        for (uint32_t c = r.children.first; c < r.children.end; ++c) {
            // Record 0 never turns up here, since c is greater than i, so the root cannot be
            // claimed as a child.
            if (claimed[c])
                return Fail(error, "record " + IntToString(int32_t(c)) + " is the child of two records");
            claimed[c] = true;
            reachable[c] = reachable[i];
            depth[c] = depth[i] + 1;
        }
    }
    return true;
}

} // namespace

uint32_t AddUniqueText(std::vector<std::string>& texts, const std::string& text)
{
    auto found = std::find(texts.begin(), texts.end(), text);
    if (found != texts.end())
        return uint32_t(found - texts.begin());
    texts.push_back(text);
    return uint32_t(texts.size() - 1);
}

// Fills the existing record at index from one description, leaving its children to FlattenTree.
// Each list is appended to its shared table in one go, so a first and an end are enough to find it
// again.
void FlattenDescription(cSceneFlatForm& form, uint32_t index, const cSceneDescription& d)
{
    cSceneRecord r;
    r.name = NameIndex(form, d.name);
    r.type = NameIndex(form, d.type);
    r.marker = NameIndex(form, d.marker);
    r.matrix = d.matrix;
    r.color = d.color;
    r.flags = d.flags;

    // With 5 references already in the table, a description with two of its own gets the range {5,
    // 7}.
    r.references.first = uint32_t(form.references.size());
    for (const cSceneReference& ref : d.references) {
        const uint32_t property = NameIndex(form, ref.property);
        const uint32_t resource = NameIndex(form, ref.resource);
        const uint32_t item = NameIndex(form, ref.item);
        const std::pair<uint32_t, uint32_t> target{resource, item};
        auto found = std::find(form.targets.begin(), form.targets.end(), target);
        // On a miss, found is the end, so the difference is the table's size, just the index the
        // new target gets. It is worked out before push_back, which may invalidate the iterator.
        uint32_t targetIndex = uint32_t(found - form.targets.begin());
        if (found == form.targets.end())
            form.targets.push_back(target);
        form.references.push_back({property, targetIndex});
    }
    r.references.end = uint32_t(form.references.size());

    r.durations.first = uint32_t(form.durations.size());
    for (const cSceneDuration& duration : d.durations)
        form.durations.push_back({NameIndex(form, duration.clip), duration.seconds});
    r.durations.end = uint32_t(form.durations.size());

    r.loops.first = uint32_t(form.loops.size());
    for (const cSceneLoop& loop : d.loops)
        form.loops.push_back({NameIndex(form, loop.clip), loop.loop ? 1u : 0u});
    r.loops.end = uint32_t(form.loops.size());

    r.properties.first = uint32_t(form.properties.size());
    for (const cSceneProperty& property : d.properties) {
        const uint32_t text = AddUniqueText(form.texts, property.text);
        form.properties.push_back({NameIndex(form, property.name), text});
    }
    r.properties.end = uint32_t(form.properties.size());

    // The next line replaces the whole record, so the range already there is carried over.
    r.children = form.records[index].children; // FlattenTree sets it
    form.records[index] = r;
}

// Reserves all children of a node as one block before going into any of them; otherwise
// grandchildren would land between siblings. A root with children A and B, where A has a child C,
// gives root 0, A 1, B 2, C 3, and the root's range is {1, 3}.
void FlattenTree(cSceneFlatForm& form, uint32_t index, const cSceneDescription& d)
{
    FlattenDescription(form, index, d);
    const uint32_t first = uint32_t(form.records.size());
    const uint32_t count = uint32_t(d.children.size());
    form.records.resize(size_t(first) + count);
    // The record is looked up again by index because the resize may have moved the storage.
    form.records[index].children = {first, first + count};
    for (uint32_t i = 0; i < count; ++i)
        FlattenTree(form, first + i, d.children[i]);
}

// In an empty form the root becomes record 0, where ReadSceneBinary looks for it.
void FlattenRoot(cSceneFlatForm& form, const cSceneDescription& root)
{
    form.records.emplace_back();
    FlattenTree(form, uint32_t(form.records.size() - 1), root);
}

// No tags mark the tables; their order alone tells them apart, so it must match ReadSceneFlatForm.
void WriteSceneFlatForm(cDataStream& out, const cSceneFlatForm& form)
{
    WriteInternedNameArray(out, form.names);
    WriteStringVector(out, form.texts);
    WritePairArray(out, form.targets);
    WritePairArray(out, form.references);
    WritePairArray(out, form.durations);
    WritePairArray(out, form.loops);
    WritePairArray(out, form.properties);
    WriteRecordArray(out, form.records);
}

bool ReadSceneFlatForm(cDataStream& in, cSceneFlatForm& form, std::string* error)
{
    // Old contents are dropped first. After a failure the form may be partly filled and must not
    // be turned into a tree.
    form = cSceneFlatForm();
    if (!ReadInternedNameArray(in, form.names))
        return Fail(error, "name table cut short");
    if (!ReadStringVector(in, form.texts))
        return Fail(error, "text table cut short");
    if (!ReadPairArray(in, form.targets) || !ReadPairArray(in, form.references) || !ReadPairArray(in, form.durations) ||
        !ReadPairArray(in, form.loops) || !ReadPairArray(in, form.properties))
        return Fail(error, "entry table cut short");
    std::vector<unsigned char> bytes;
    uint32_t count = 0;
    if (!ReadBlock(in, kSceneRecordSize, bytes, count))
        return Fail(error, "record table cut short");
    form.records.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        form.records[i] = DecodeRecord(bytes.data() + size_t(i) * kSceneRecordSize);
    // The check comes last because entries point into other tables, which must all be loaded to
    // know their sizes.
    return CheckForm(form, error);
}

// Appends to the lists of d, so d should be a fresh description; a second call on the same one
// would double its references and properties.
void ReadFlatRecord(const cSceneFlatForm& form, uint32_t index, cSceneDescription& d)
{
    const cSceneRecord& r = form.records[index];
    d.name = form.names[r.name];
    d.type = form.names[r.type];
    d.marker = form.names[r.marker];
    d.matrix = r.matrix;
    d.color = r.color;
    d.flags = r.flags;
    for (uint32_t i = r.references.first; i < r.references.end; ++i) {
        const auto& [property, target] = form.references[i];
        // A reference takes two steps: the entry gives the property and a target, the target gives
        // the resource and item.
        const auto& [resource, item] = form.targets[target];
        d.references.push_back({form.names[property], form.names[resource], form.names[item]});
    }
    for (uint32_t i = r.durations.first; i < r.durations.end; ++i)
        d.durations.push_back({form.names[form.durations[i].first], form.durations[i].second});
    for (uint32_t i = r.loops.first; i < r.loops.end; ++i)
        d.loops.push_back({form.names[form.loops[i].first], form.loops[i].second != 0});
    for (uint32_t i = r.properties.first; i < r.properties.end; ++i)
        d.properties.push_back({form.names[form.properties[i].first], form.texts[form.properties[i].second]});
    // Sized once before the recursion, so the child being filled does not move. For the range {3,
    // 6}, record 4 fills child 1.
    d.children.resize(r.children.end - r.children.first);
    for (uint32_t i = r.children.first; i < r.children.end; ++i)
        ReadFlatRecord(form, i, d.children[i - r.children.first]);
}

// The source name has no place in the tables, so it is lost on the way: a description that had one
// set does not compare equal after reading back.
void WriteSceneBinary(cDataStream& out, const cSceneDescription& root)
{
    cSceneFlatForm form;
    FlattenRoot(form, root);
    WriteSceneFlatForm(out, form);
}

// Works on a local form, so root is untouched when reading fails. A form without records also
// gives true, so success alone does not mean root was filled.
bool ReadSceneBinary(cDataStream& in, cSceneDescription& root, std::string* error)
{
    cSceneFlatForm form;
    if (!ReadSceneFlatForm(in, form, error))
        return false;
    if (!form.records.empty()) {
        root = cSceneDescription();
        ReadFlatRecord(form, 0, root);
    }
    return true;
}
