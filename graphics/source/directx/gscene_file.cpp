/*
 * Turns the bytes of a scene file into the tables of cGSceneFileData and back. The layout is a
 * head with names, textures and table spans, a blob of record tables, and a tail with buffer
 * descriptors, index sizes, vertex elements and the raw vertex and index data. Tables pass through
 * ReadTable and WriteTable, which pick the ReadRecord or WriteRecord overload for the element
 * type, so both overloads of a type must move the same fields in the same order and width. Reading
 * ends with ValidateGSceneFile and gives either a full result or an empty one.
 */
#include "graphics/source/directx/gscene_file.h"

#include <cstring>

#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "basic/source/win32/data_stream.h"

using platform::DeclType;
using platform::DeclUsage;
using platform::VertexElement;

namespace {

// Ranges are half open: first 3 and end 5 name records 3 and 4. Nothing is checked here, not even
// that first lies below end.
cGSceneRange ReadRange(cByteReader& r)
{
    cGSceneRange range;
    range.first = r.U32();
    range.end = r.U32();
    return range;
}
void WriteRange(cByteWriter& w, const cGSceneRange& range)
{
    w.U32(range.first).U32(range.end);
}

// One read per statement fixes the order x, y, z.
cVector3 ReadVec3(cByteReader& r)
{
    cVector3 v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}
void WriteVec3(cByteWriter& w, const cVector3& v)
{
    w.F32(v.x).F32(v.y).F32(v.z);
}

// ---- one record of each table, read and written side by side

void ReadRecord(cByteReader& r, cGSceneItemRecord& item)
{
    // Words read without being stored still have to be consumed, or the fields after them would
    // shift by four bytes.
    r.U32(); // owner slot
    r.U32();
    item.nameIndex = r.U32();
    for (float& f : item.box)
        f = r.F32();
    item.subsets = ReadRange(r);
    item.animationKind = r.U32();
    item.animationIndex = r.U32();
    item.clips = ReadRange(r);
    item.keys = ReadRange(r);
    item.vertexBuffer = r.U32();
    item.vertices = ReadRange(r);
    item.indexBuffer = r.U32();
    item.indices = ReadRange(r);
    r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneItemRecord& item)
{
    // Zeros hold the places of the words the reader drops, so whatever a loaded file had there is
    // not kept on saving.
    w.U32(0);
    w.U32(0);
    w.U32(item.nameIndex);
    for (float f : item.box)
        w.F32(f);
    WriteRange(w, item.subsets);
    w.U32(item.animationKind);
    w.U32(item.animationIndex);
    WriteRange(w, item.clips);
    WriteRange(w, item.keys);
    w.U32(item.vertexBuffer);
    WriteRange(w, item.vertices);
    w.U32(item.indexBuffer);
    WriteRange(w, item.indices);
    w.U32(0);
}

// Sixteen words make 64 bytes: three single words, six ranges of two words and a closing word that
// is dropped.
void ReadRecord(cByteReader& r, cGSceneMotionRecord& m)
{
    r.U32();
    r.U32();
    m.nameIndex = r.U32();
    m.keys = ReadRange(r);
    m.scales = ReadRange(r);
    m.rotations = ReadRange(r);
    m.translations = ReadRange(r);
    m.colors = ReadRange(r);
    m.clips = ReadRange(r);
    r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneMotionRecord& m)
{
    w.U32(0);
    w.U32(0);
    w.U32(m.nameIndex);
    WriteRange(w, m.keys);
    WriteRange(w, m.scales);
    WriteRange(w, m.rotations);
    WriteRange(w, m.translations);
    WriteRange(w, m.colors);
    WriteRange(w, m.clips);
    w.U32(0);
}

// Two dropped words lead the record as in the two above, but none closes it.
void ReadRecord(cByteReader& r, cGSceneCollisionRecord& c)
{
    r.U32();
    r.U32();
    c.nameIndex = r.U32();
    c.kind = r.U32();
    for (float& f : c.box)
        f = r.F32();
    c.vertices = ReadRange(r);
    c.indices = ReadRange(r);
}
void WriteRecord(cByteWriter& w, const cGSceneCollisionRecord& c)
{
    w.U32(0);
    w.U32(0);
    w.U32(c.nameIndex);
    w.U32(c.kind);
    for (float f : c.box)
        w.F32(f);
    WriteRange(w, c.vertices);
    WriteRange(w, c.indices);
}

// Plain numbers get overloads too, so that tables of bare values can use the same ReadTable and
// WriteTable.
void ReadRecord(cByteReader& r, uint16_t& v)
{
    v = r.U16();
}
void WriteRecord(cByteWriter& w, uint16_t v)
{
    w.U16(v);
}
void ReadRecord(cByteReader& r, float& v)
{
    v = r.F32();
}
void WriteRecord(cByteWriter& w, float v)
{
    w.F32(v);
}

void ReadRecord(cByteReader& r, cGSceneSubsetRecord& s)
{
    s.startIndex = r.U32();
    s.primitiveCount = r.U32();
    s.textures = ReadRange(r);
}
void WriteRecord(cByteWriter& w, const cGSceneSubsetRecord& s)
{
    w.U32(s.startIndex);
    w.U32(s.primitiveCount);
    WriteRange(w, s.textures);
}

void ReadRecord(cByteReader& r, cVector2& v)
{
    v.x = r.F32();
    v.y = r.F32();
}
void WriteRecord(cByteWriter& w, const cVector2& v)
{
    w.F32(v.x);
    w.F32(v.y);
}
void ReadRecord(cByteReader& r, cVector3& v)
{
    v = ReadVec3(r);
}
void WriteRecord(cByteWriter& w, const cVector3& v)
{
    WriteVec3(w, v);
}
void ReadRecord(cByteReader& r, cVector4& v)
{
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    v.w = r.F32();
}
void WriteRecord(cByteWriter& w, const cVector4& v)
{
    w.F32(v.x);
    w.F32(v.y);
    w.F32(v.z);
    w.F32(v.w);
}

// Start and end lie on the time line of the keys, while duration is the seconds the clip plays:
// keys from 10 to 20 may play in 2 seconds.
void ReadRecord(cByteReader& r, cGSceneClipRecord& c)
{
    c.nameIndex = r.U32();
    c.start = r.F32();
    c.end = r.F32();
    c.duration = r.F32();
    c.options = r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneClipRecord& c)
{
    w.U32(c.nameIndex);
    w.F32(c.start);
    w.F32(c.end);
    w.F32(c.duration);
    w.U32(c.options);
}

void ReadRecord(cByteReader& r, cGSceneFrameLayout& l)
{
    l.uStep = r.F32();
    l.vStep = r.F32();
    l.frameCount = r.U32();
    l.columns = r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneFrameLayout& l)
{
    w.F32(l.uStep);
    w.F32(l.vStep);
    w.U32(l.frameCount);
    w.U32(l.columns);
}

// Serves the table whose records are nothing but ranges.
void ReadRecord(cByteReader& r, cGSceneRange& range)
{
    range = ReadRange(r);
}
void WriteRecord(cByteWriter& w, const cGSceneRange& range)
{
    WriteRange(w, range);
}

// The three ranges point into the skinBones, bones and boneTracks tables, in that order.
void ReadRecord(cByteReader& r, cGSceneSkinRecord& s)
{
    s.skinBones = ReadRange(r);
    s.rootBones = ReadRange(r);
    s.tracks = ReadRange(r);
}
void WriteRecord(cByteWriter& w, const cGSceneSkinRecord& s)
{
    WriteRange(w, s.skinBones);
    WriteRange(w, s.rootBones);
    WriteRange(w, s.tracks);
}

// Twelve bytes: two single bytes and a 16-bit value share the first word, then come firstKey and a
// word that is dropped.
void ReadRecord(cByteReader& r, cGSceneChannelRecord& c)
{
    c.kind = r.U8();
    c.usage = r.U8();
    c.usageIndex = r.U16();
    c.firstKey = r.U32();
    r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneChannelRecord& c)
{
    w.U8(c.kind);
    w.U8(c.usage);
    w.U16(c.usageIndex);
    w.U32(c.firstKey);
    w.U32(0);
}

// An empty range means the bone has no keys of that kind, and the bone player then stays with the
// bind value.
void ReadRecord(cByteReader& r, cGSceneBoneTrackRecord& t)
{
    t.boneId = r.U32();
    t.scales = ReadRange(r);
    t.rotations = ReadRange(r);
    t.translations = ReadRange(r);
}
void WriteRecord(cByteWriter& w, const cGSceneBoneTrackRecord& t)
{
    w.U32(t.boneId);
    WriteRange(w, t.scales);
    WriteRange(w, t.rotations);
    WriteRange(w, t.translations);
}

// The children range points back into the same bones table, which is how the tree is stored. The
// record takes 14 words, or 56 bytes.
void ReadRecord(cByteReader& r, cGSceneBoneRecord& b)
{
    b.boneId = r.U32();
    b.skinIndex = r.U32();
    b.bindScale = ReadVec3(r);
    b.bindRotation.x = r.F32();
    b.bindRotation.y = r.F32();
    b.bindRotation.z = r.F32();
    b.bindRotation.w = r.F32();
    b.bindTranslation = ReadVec3(r);
    b.children = ReadRange(r);
}
void WriteRecord(cByteWriter& w, const cGSceneBoneRecord& b)
{
    w.U32(b.boneId);
    w.U32(b.skinIndex);
    WriteVec3(w, b.bindScale);
    w.F32(b.bindRotation.x);
    w.F32(b.bindRotation.y);
    w.F32(b.bindRotation.z);
    w.F32(b.bindRotation.w);
    WriteVec3(w, b.bindTranslation);
    WriteRange(w, b.children);
}

void ReadRecord(cByteReader& r, cGSceneSkinBoneRecord& s)
{
    s.nameIndex = r.U32();
    // These two words are kept and written back, unlike the dropped ones in other records.
    s.unused[0] = r.U32();
    s.unused[1] = r.U32();
    for (auto& row : s.offset.m)
        for (float& f : row)
            f = r.F32();
}
void WriteRecord(cByteWriter& w, const cGSceneSkinBoneRecord& s)
{
    w.U32(s.nameIndex);
    w.U32(s.unused[0]);
    w.U32(s.unused[1]);
    for (const auto& row : s.offset.m)
        for (float f : row)
            w.F32(f);
}

// The eight bytes are carried through undecoded. If they can't be taken, raw keeps what it held.
void ReadRecord(cByteReader& r, std::array<uint8_t, 8>& raw)
{
    if (const uint8_t* b = r.Take(8))
        std::memcpy(raw.data(), b, 8);
}
void WriteRecord(cByteWriter& w, const std::array<uint8_t, 8>& raw)
{
    w.Raw(raw.data(), 8);
}

// Two 16-bit values and four bytes make the 8 bytes that ReadGSceneFile counts per element. The
// casts accept any byte value, so an unlisted type or usage passes through here.
void ReadRecord(cByteReader& r, VertexElement& e)
{
    e.stream = r.U16();
    e.offset = r.U16();
    e.type = DeclType(r.U8());
    e.method = r.U8();
    e.usage = DeclUsage(r.U8());
    e.usageIndex = r.U8();
}
void WriteRecord(cByteWriter& w, const VertexElement& e)
{
    w.U16(e.stream);
    w.U16(e.offset);
    w.U8(uint8_t(e.type));
    w.U8(e.method);
    w.U8(uint8_t(e.usage));
    w.U8(e.usageIndex);
}

// Where a table lies and how many records it has. The offset counts from the start of the blob for
// record tables and from its end for buffer tables, not from the start of the file.
struct cTableSpan {
    uint32_t offset = 0;
    uint32_t count = 0;
};

// Decodes count records of `size` bytes at blob + offset.
template <class T>
bool ReadTable(const uint8_t* blob, uint32_t blobSize, const cTableSpan& span, uint32_t size, std::vector<T>& out)
{
    // Worked out in 64 bits because the product can overflow 32: 0x40000000 records of 4 bytes
    // would wrap to 0 and pass the check.
    const uint64_t bytes = uint64_t(span.count) * size;
    if (uint64_t(span.offset) + bytes > blobSize)
        return false;
    // The reader sees just this table's bytes, so a record that reads too far fails instead of
    // running into the next table.
    cByteReader r(blob + span.offset, size_t(bytes));
    // Sized after the bounds check, so a wild count is refused before memory is requested for it.
    out.resize(span.count);
    // Records follow each other with no seek between them, so size must equal what ReadRecord
    // consumes. A smaller or larger value would misplace the records or fail the read.
    for (T& record : out)
        ReadRecord(r, record);
    return r.Ok();
}

// Appends a table and notes its span for the head. Padding comes first so that the offset is a
// multiple of 4: after three 16-bit values, 6 bytes, the next table starts at 8. An empty table
// still gets an offset, with count 0.
template <class T>
void WriteTable(cByteWriter& blob, const std::vector<T>& table, cTableSpan& span)
{
    blob.PadTo(4);
    span.offset = uint32_t(blob.Size());
    span.count = uint32_t(table.size());
    for (const T& record : table)
        WriteRecord(blob, record);
}

} // namespace

// Reads in file order and checks each size before using it. The output is cleared at the start and
// again on failure, so a caller is not left with half a scene; error may be null.
bool ReadGSceneFile(const void* bytes, size_t size, cGSceneFileData& out, std::string* error)
{
    out = cGSceneFileData();
    auto fail = [&](const char* what) {
        if (error)
            *error = what;
        out = cGSceneFileData();
        return false;
    };
    cByteReader r(static_cast<const uint8_t*>(bytes), size);
    out.header = r.U32();

    const uint32_t poolSize = r.U32();
    const uint8_t* pool = r.Take(poolSize);
    // Must come before the pool pointer is used in the name loop.
    if (!r.Ok())
        return fail("the name pool runs past the end of the file");
    const uint32_t nameCount = r.U32();
    // Dividing what is left avoids the overflow that multiplying the count could cause. With 10
    // bytes left, at most 2 names are accepted, and the reserve below stays in proportion to the
    // file.
    if (!r.Ok() || nameCount > r.Left() / 4)
        return fail("the name table runs past the end of the file");
    out.names.reserve(nameCount);
    for (uint32_t i = 0; i < nameCount; ++i) {
        const uint32_t offset = r.U32();
        // This also refuses any name when the pool is empty. Names may overlap: offset 1 into
        // "abc" is read as "bc".
        if (offset >= poolSize)
            return fail("a name lies outside the name pool");
        // The search stops at the end of the pool, so a name without a zero is reported rather
        // than read beyond it.
        const void* zero = std::memchr(pool + offset, 0, poolSize - offset);
        if (!zero)
            return fail("a name has no terminating zero inside the name pool");
        out.names.emplace_back(reinterpret_cast<const char*>(pool + offset),
                               static_cast<const uint8_t*>(zero) - (pool + offset));
    }
    const uint32_t textureCount = r.U32();
    if (!r.Ok() || textureCount > r.Left() / 4)
        return fail("the texture table runs past the end of the file");
    out.textures.resize(textureCount);
    for (uint32_t& t : out.textures)
        t = r.U32();

    cTableSpan tables[kGSceneTableCount];
    // The spans can't be checked yet, because the blob's size follows them.
    for (cTableSpan& t : tables) {
        t.offset = r.U32();
        t.count = r.U32();
    }
    cTableSpan buffers[3];
    for (cTableSpan& t : buffers) {
        t.offset = r.U32();
        t.count = r.U32();
    }
    const uint32_t blobSize = r.U32();
    r.U32();
    const uint8_t* blob = r.Take(blobSize);
    if (!r.Ok())
        return fail("the tables run past the end of the file");

    const uint32_t* sz = kGSceneRecordSizes;
    // A table is known by its position alone, so this order, that of kGSceneRecordSizes and that
    // of WriteGSceneFile must agree. The chain stops at the first table that fails.
    if (!ReadTable(blob, blobSize, tables[0], sz[0], out.items) ||
        !ReadTable(blob, blobSize, tables[1], sz[1], out.motions) ||
        !ReadTable(blob, blobSize, tables[2], sz[2], out.collisions) ||
        !ReadTable(blob, blobSize, tables[3], sz[3], out.collisionIndices) ||
        !ReadTable(blob, blobSize, tables[4], sz[4], out.keyTimes) ||
        !ReadTable(blob, blobSize, tables[5], sz[5], out.subsets) ||
        !ReadTable(blob, blobSize, tables[6], sz[6], out.values2) ||
        !ReadTable(blob, blobSize, tables[7], sz[7], out.values3) ||
        !ReadTable(blob, blobSize, tables[8], sz[8], out.values4) ||
        !ReadTable(blob, blobSize, tables[9], sz[9], out.clips) ||
        !ReadTable(blob, blobSize, tables[10], sz[10], out.frameLayouts) ||
        !ReadTable(blob, blobSize, tables[11], sz[11], out.channelRanges) ||
        !ReadTable(blob, blobSize, tables[12], sz[12], out.skins) ||
        !ReadTable(blob, blobSize, tables[13], sz[13], out.keyValues) ||
        !ReadTable(blob, blobSize, tables[14], sz[14], out.channels) ||
        !ReadTable(blob, blobSize, tables[15], sz[15], out.boneTracks) ||
        !ReadTable(blob, blobSize, tables[16], sz[16], out.bones) ||
        !ReadTable(blob, blobSize, tables[17], sz[17], out.skinBones) ||
        !ReadTable(blob, blobSize, tables[18], sz[18], out.extra))
        return fail("a record table lies outside the blob");

    // The buffer tables, at offsets from the end of the blob.
    const size_t p = r.Position();
    const uint8_t* rest = static_cast<const uint8_t*>(bytes) + p;
    // Spans are 32 bits wide, so the part after the blob is capped at what they can address.
    const uint32_t restSize = uint32_t(std::min<size_t>(size - p, UINT32_MAX));
    std::vector<std::array<uint32_t, 4>> descriptors;
    std::vector<uint32_t> indexSizes;
    {
        cByteReader dr(rest, restSize);
        // A descriptor is four 32-bit words, 16 bytes, and an index size is one. Both tables are
        // checked before the seeks and resizes below.
        if (uint64_t(buffers[0].offset) + uint64_t(buffers[0].count) * 16 > restSize ||
            uint64_t(buffers[1].offset) + uint64_t(buffers[1].count) * 4 > restSize)
            return fail("a buffer table runs past the end of the file");
        dr.Seek(buffers[0].offset);
        descriptors.resize(buffers[0].count);
        for (auto& desc : descriptors)
            for (uint32_t& v : desc)
                v = dr.U32();
        dr.Seek(buffers[1].offset);
        indexSizes.resize(buffers[1].count);
        for (uint32_t& s : indexSizes)
            s = dr.U32();
        if (!dr.Ok())
            return fail("a buffer table runs past the end of the file");
    }
    if (!ReadTable(rest, restSize, buffers[2], 8, out.elements))
        return fail("the vertex-element table runs past the end of the file");

    cByteReader data(rest, restSize);
    // The raw data have no offset of their own: they start right behind the element table, which
    // therefore has to be the last of the three.
    data.Seek(size_t(buffers[2].offset) + size_t(buffers[2].count) * 8);
    out.vertexBuffers.resize(descriptors.size());
    for (size_t i = 0; i < descriptors.size(); ++i) {
        cGSceneVertexBufferDesc& vb = out.vertexBuffers[i];
        vb.fvf = descriptors[i][0];
        vb.elements = {descriptors[i][1], descriptors[i][2]};
        vb.vertexCount = descriptors[i][3];
        // The element range matters just for buffers described by a declaration. It must be
        // checked before the stride is worked out, since that call is given the element table.
        if (vb.fvf == kGSceneDeclaration &&
            (vb.elements.first > vb.elements.end || vb.elements.end > out.elements.size()))
            return fail("a vertex buffer's elements lie outside the element table");
        // The file stores no byte length for a vertex buffer; it follows from count and stride.
        // 100 vertices of 32 bytes take 3200.
        const uint64_t vertexBytes = uint64_t(vb.vertexCount) * GSceneVertexStride(vb, out.elements);
        if (vertexBytes > data.Left())
            return fail("vertex data run past the end of the file");
        // Buffers lie back to back, so taking one leaves the reader at the next, and after the
        // last at the index data.
        const uint8_t* at = data.Take(size_t(vertexBytes));
        vb.data.assign(at, at + vertexBytes);
    }
    out.indexBuffers.resize(indexSizes.size());
    for (size_t i = 0; i < indexSizes.size(); ++i) {
        // Indices are 16 bits wide, two bytes each.
        if (uint64_t(indexSizes[i]) * 2 > data.Left())
            return fail("index data run past the end of the file");
        std::vector<uint16_t>& ib = out.indexBuffers[i];
        ib.resize(indexSizes[i]);
        for (uint16_t& v : ib)
            v = data.U16();
    }
    // Runs last, once the tables it compares are filled. It is handed error itself, so going
    // through fail here would replace its message.
    if (!ValidateGSceneFile(out, error)) {
        out = cGSceneFileData();
        return false;
    }
    return true;
}

// Builds head, blob and tail apart, because the head holds spans known only after the other two
// are laid out. The data are written as given, without validation.
void WriteGSceneFile(const cGSceneFileData& d, cDataStream& out)
{
    cByteWriter head;
    head.U32(d.header);
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> pool;
    for (const std::string& name : d.names) {
        // The offset is taken before the name goes in: "ab" and "c" get offsets 0 and 3 in a pool
        // of 5 bytes. A zero byte inside a name would cut it short on reading.
        offsets.push_back(uint32_t(pool.size()));
        pool.insert(pool.end(), name.begin(), name.end());
        pool.push_back(0);
    }
    head.U32(uint32_t(pool.size()));
    head.Raw(pool.data(), pool.size());
    head.U32(uint32_t(offsets.size()));
    for (uint32_t o : offsets)
        head.U32(o);
    head.U32(uint32_t(d.textures.size()));
    for (uint32_t t : d.textures)
        head.U32(t);

    cByteWriter blob;
    cTableSpan tables[kGSceneTableCount];
    // Same order as the ReadTable chain; a new table has to be added at the same place in both.
    WriteTable(blob, d.items, tables[0]);
    WriteTable(blob, d.motions, tables[1]);
    WriteTable(blob, d.collisions, tables[2]);
    WriteTable(blob, d.collisionIndices, tables[3]);
    WriteTable(blob, d.keyTimes, tables[4]);
    WriteTable(blob, d.subsets, tables[5]);
    WriteTable(blob, d.values2, tables[6]);
    WriteTable(blob, d.values3, tables[7]);
    WriteTable(blob, d.values4, tables[8]);
    WriteTable(blob, d.clips, tables[9]);
    WriteTable(blob, d.frameLayouts, tables[10]);
    WriteTable(blob, d.channelRanges, tables[11]);
    WriteTable(blob, d.skins, tables[12]);
    WriteTable(blob, d.keyValues, tables[13]);
    WriteTable(blob, d.channels, tables[14]);
    WriteTable(blob, d.boneTracks, tables[15]);
    WriteTable(blob, d.bones, tables[16]);
    WriteTable(blob, d.skinBones, tables[17]);
    WriteTable(blob, d.extra, tables[18]);
    // Rounds the blob's size up to a multiple of 4. Alignment counts from the blob's start, since
    // the name pool in the head is not padded.
    blob.PadTo(4);

    // After the blob: descriptors, index sizes, elements, then the data.
    cByteWriter tail;
    cTableSpan buffers[3];
    // Descriptors open the tail, so their offset is 0.
    buffers[0] = {0, uint32_t(d.vertexBuffers.size())};
    for (const cGSceneVertexBufferDesc& vb : d.vertexBuffers) {
        tail.U32(vb.fvf);
        WriteRange(tail, vb.elements);
        tail.U32(vb.vertexCount);
    }
    // Two vertex buffers take 32 bytes of descriptors, which puts the index sizes at offset 32.
    buffers[1] = {uint32_t(tail.Size()), uint32_t(d.indexBuffers.size())};
    for (const std::vector<uint16_t>& ib : d.indexBuffers)
        tail.U32(uint32_t(ib.size()));
    // Nothing may be written or padded between this table and the vertex data, as the reader takes
    // the data to start where the elements end.
    WriteTable(tail, d.elements, buffers[2]);
    // Each buffer must hold exactly vertexCount times its stride in bytes. Any other size would
    // shift the buffers after it on reading.
    for (const cGSceneVertexBufferDesc& vb : d.vertexBuffers)
        tail.Raw(vb.data.data(), vb.data.size());
    for (const std::vector<uint16_t>& ib : d.indexBuffers)
        for (uint16_t v : ib)
            tail.U16(v);

    // Spans go out in the reader's order: record tables, buffer tables, the blob's size, then a
    // word the reader drops.
    for (const cTableSpan& t : tables) {
        head.U32(t.offset);
        head.U32(t.count);
    }
    for (const cTableSpan& t : buffers) {
        head.U32(t.offset);
        head.U32(t.count);
    }
    head.U32(uint32_t(blob.Size()));
    head.U32(0);
    // The three parts must follow each other directly, since the blob is read from where the head
    // ends and tail offsets count from the end of the blob.
    out.Write(head.Bytes().data(), uint32_t(head.Size()));
    out.Write(blob.Bytes().data(), uint32_t(blob.Size()));
    out.Write(tail.Bytes().data(), uint32_t(tail.Size()));
}
