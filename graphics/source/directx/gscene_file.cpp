#include "graphics/source/directx/gscene_file.h"

#include <cstring>

#include "basic/source/win32/data_stream.h"

using platform::DeclType;
using platform::DeclUsage;
using platform::VertexElement;

namespace {

// Little-endian reads from a byte window; every read checks what is left
// and a failed read poisons the reader.
class cByteReader {
public:
    cByteReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    bool Ok() const { return m_ok; }
    size_t Position() const { return m_pos; }
    size_t Left() const { return m_ok ? m_size - m_pos : 0; }
    void Seek(size_t pos)
    {
        if (pos > m_size)
            m_ok = false;
        else
            m_pos = pos;
    }
    const uint8_t* Take(size_t n)
    {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return nullptr;
        }
        const uint8_t* at = m_bytes + m_pos;
        m_pos += n;
        return at;
    }
    uint32_t U32()
    {
        const uint8_t* b = Take(4);
        return b ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24 : 0;
    }
    uint16_t U16()
    {
        const uint8_t* b = Take(2);
        return b ? uint16_t(b[0] | b[1] << 8) : 0;
    }
    uint8_t U8()
    {
        const uint8_t* b = Take(1);
        return b ? b[0] : 0;
    }
    float F32()
    {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    cGSceneRange Range()
    {
        cGSceneRange r;
        r.first = U32();
        r.end = U32();
        return r;
    }
    cVector3 Vec3()
    {
        cVector3 v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        return v;
    }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

class cByteWriter {
public:
    std::vector<uint8_t> bytes;

    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void U16(uint16_t v)
    {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    }
    void U8(uint8_t v) { bytes.push_back(v); }
    void F32(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    void Range(const cGSceneRange& r)
    {
        U32(r.first);
        U32(r.end);
    }
    void Vec3(const cVector3& v)
    {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    void Raw(const void* data, size_t n)
    {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), b, b + n);
    }
    void PadTo4()
    {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
};

// ---- one record of each table, read and written side by side

void ReadRecord(cByteReader& r, cGSceneItemRecord& item)
{
    r.U32(); // owner slot
    r.U32();
    item.nameIndex = r.U32();
    for (float& f : item.box)
        f = r.F32();
    item.subsets = r.Range();
    item.animationKind = r.U32();
    item.animationIndex = r.U32();
    item.clips = r.Range();
    item.keys = r.Range();
    item.vertexBuffer = r.U32();
    item.vertices = r.Range();
    item.indexBuffer = r.U32();
    item.indices = r.Range();
    r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneItemRecord& item)
{
    w.U32(0);
    w.U32(0);
    w.U32(item.nameIndex);
    for (float f : item.box)
        w.F32(f);
    w.Range(item.subsets);
    w.U32(item.animationKind);
    w.U32(item.animationIndex);
    w.Range(item.clips);
    w.Range(item.keys);
    w.U32(item.vertexBuffer);
    w.Range(item.vertices);
    w.U32(item.indexBuffer);
    w.Range(item.indices);
    w.U32(0);
}

void ReadRecord(cByteReader& r, cGSceneMotionRecord& m)
{
    r.U32();
    r.U32();
    m.nameIndex = r.U32();
    m.keys = r.Range();
    m.scales = r.Range();
    m.rotations = r.Range();
    m.translations = r.Range();
    m.colors = r.Range();
    m.clips = r.Range();
    r.U32();
}
void WriteRecord(cByteWriter& w, const cGSceneMotionRecord& m)
{
    w.U32(0);
    w.U32(0);
    w.U32(m.nameIndex);
    w.Range(m.keys);
    w.Range(m.scales);
    w.Range(m.rotations);
    w.Range(m.translations);
    w.Range(m.colors);
    w.Range(m.clips);
    w.U32(0);
}

void ReadRecord(cByteReader& r, cGSceneCollisionRecord& c)
{
    r.U32();
    r.U32();
    c.nameIndex = r.U32();
    c.kind = r.U32();
    for (float& f : c.box)
        f = r.F32();
    c.vertices = r.Range();
    c.indices = r.Range();
}
void WriteRecord(cByteWriter& w, const cGSceneCollisionRecord& c)
{
    w.U32(0);
    w.U32(0);
    w.U32(c.nameIndex);
    w.U32(c.kind);
    for (float f : c.box)
        w.F32(f);
    w.Range(c.vertices);
    w.Range(c.indices);
}

void ReadRecord(cByteReader& r, uint16_t& v) { v = r.U16(); }
void WriteRecord(cByteWriter& w, uint16_t v) { w.U16(v); }
void ReadRecord(cByteReader& r, float& v) { v = r.F32(); }
void WriteRecord(cByteWriter& w, float v) { w.F32(v); }

void ReadRecord(cByteReader& r, cGSceneSubsetRecord& s)
{
    s.startIndex = r.U32();
    s.primitiveCount = r.U32();
    s.textures = r.Range();
}
void WriteRecord(cByteWriter& w, const cGSceneSubsetRecord& s)
{
    w.U32(s.startIndex);
    w.U32(s.primitiveCount);
    w.Range(s.textures);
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
void ReadRecord(cByteReader& r, cVector3& v) { v = r.Vec3(); }
void WriteRecord(cByteWriter& w, const cVector3& v) { w.Vec3(v); }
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

void ReadRecord(cByteReader& r, cGSceneRange& range) { range = r.Range(); }
void WriteRecord(cByteWriter& w, const cGSceneRange& range) { w.Range(range); }

void ReadRecord(cByteReader& r, cGSceneSkinRecord& s)
{
    s.skinBones = r.Range();
    s.rootBones = r.Range();
    s.tracks = r.Range();
}
void WriteRecord(cByteWriter& w, const cGSceneSkinRecord& s)
{
    w.Range(s.skinBones);
    w.Range(s.rootBones);
    w.Range(s.tracks);
}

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

void ReadRecord(cByteReader& r, cGSceneBoneTrackRecord& t)
{
    t.boneId = r.U32();
    t.scales = r.Range();
    t.rotations = r.Range();
    t.translations = r.Range();
}
void WriteRecord(cByteWriter& w, const cGSceneBoneTrackRecord& t)
{
    w.U32(t.boneId);
    w.Range(t.scales);
    w.Range(t.rotations);
    w.Range(t.translations);
}

void ReadRecord(cByteReader& r, cGSceneBoneRecord& b)
{
    b.boneId = r.U32();
    b.skinIndex = r.U32();
    b.bindScale = r.Vec3();
    b.bindRotation.x = r.F32();
    b.bindRotation.y = r.F32();
    b.bindRotation.z = r.F32();
    b.bindRotation.w = r.F32();
    b.bindTranslation = r.Vec3();
    b.children = r.Range();
}
void WriteRecord(cByteWriter& w, const cGSceneBoneRecord& b)
{
    w.U32(b.boneId);
    w.U32(b.skinIndex);
    w.Vec3(b.bindScale);
    w.F32(b.bindRotation.x);
    w.F32(b.bindRotation.y);
    w.F32(b.bindRotation.z);
    w.F32(b.bindRotation.w);
    w.Vec3(b.bindTranslation);
    w.Range(b.children);
}

void ReadRecord(cByteReader& r, cGSceneSkinBoneRecord& s)
{
    s.nameIndex = r.U32();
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

void ReadRecord(cByteReader& r, std::array<uint8_t, 8>& raw)
{
    if (const uint8_t* b = r.Take(8))
        std::memcpy(raw.data(), b, 8);
}
void WriteRecord(cByteWriter& w, const std::array<uint8_t, 8>& raw) { w.Raw(raw.data(), 8); }

void ReadRecord(cByteReader& r, VertexElement& e)
{
    e.stream = r.U16();
    e.offset = r.U16();
    e.type = DeclType(r.U8());
    e.method = r.U8();
    e.usage = DeclUsage(r.U8());
    e.usage_index = r.U8();
}
void WriteRecord(cByteWriter& w, const VertexElement& e)
{
    w.U16(e.stream);
    w.U16(e.offset);
    w.U8(uint8_t(e.type));
    w.U8(e.method);
    w.U8(uint8_t(e.usage));
    w.U8(e.usage_index);
}

struct cTableSpan {
    uint32_t offset = 0;
    uint32_t count = 0;
};

// Decodes count records of `size` bytes at blob + offset.
template <class T>
bool ReadTable(const uint8_t* blob, uint32_t blobSize, const cTableSpan& span, uint32_t size, std::vector<T>& out)
{
    const uint64_t bytes = uint64_t(span.count) * size;
    if (uint64_t(span.offset) + bytes > blobSize)
        return false;
    cByteReader r(blob + span.offset, size_t(bytes));
    out.resize(span.count);
    for (T& record : out)
        ReadRecord(r, record);
    return r.Ok();
}

template <class T>
void WriteTable(cByteWriter& blob, const std::vector<T>& table, cTableSpan& span)
{
    blob.PadTo4();
    span.offset = uint32_t(blob.bytes.size());
    span.count = uint32_t(table.size());
    for (const T& record : table)
        WriteRecord(blob, record);
}

// ---- validation

class cChecker {
public:
    explicit cChecker(std::string* error) : m_error(error) {}

    bool Ok() const { return m_ok; }
    bool Fail(const std::string& what)
    {
        if (m_ok && m_error)
            *m_error = what;
        m_ok = false;
        return false;
    }
    bool Index(uint32_t index, size_t count, const char* what, size_t record)
    {
        if (index < count)
            return true;
        return Fail(std::string(what) + " of record " + std::to_string(record) + " is " + std::to_string(index) +
                    ", beyond " + std::to_string(count));
    }
    bool Range(const cGSceneRange& range, size_t count, const char* what, size_t record)
    {
        if (range.first <= range.end && range.end <= count)
            return true;
        return Fail(std::string(what) + " of record " + std::to_string(record) + " is [" +
                    std::to_string(range.first) + ", " + std::to_string(range.end) + "), beyond " +
                    std::to_string(count));
    }

private:
    std::string* m_error;
    bool m_ok = true;
};

bool IsKnownType(DeclType type) { return uint8_t(type) < uint8_t(DeclType::kUnused); }

bool ValidateVertexBuffer(cChecker& c, const cGSceneFileData& d, size_t i)
{
    const cGSceneVertexBufferDesc& vb = d.vertexBuffers[i];
    if (vb.fvf != kGSceneDeclaration) {
        if (platform::DeclarationFromFvf(vb.fvf).empty() || platform::FvfVertexSize(vb.fvf) == 0)
            return c.Fail("vertex buffer " + std::to_string(i) + " has an unusable format code");
    } else {
        if (!c.Range(vb.elements, d.elements.size(), "element range of vertex buffer", i))
            return false;
        if (vb.elements.Size() < 2 || !platform::IsDeclEnd(d.elements[vb.elements.end - 1]))
            return c.Fail("vertex buffer " + std::to_string(i) + " has no elements before its end marker");
        // Elements are packed in order, so every reading of the layout
        // (offsets or summed sizes) agrees.
        uint32_t offset = 0;
        for (uint32_t e = vb.elements.first; e + 1 < vb.elements.end; ++e) {
            const VertexElement& el = d.elements[e];
            if (platform::IsDeclEnd(el) || el.stream != 0 || !IsKnownType(el.type) ||
                uint8_t(el.usage) > uint8_t(DeclUsage::kSample) || el.offset != offset)
                return c.Fail("vertex element " + std::to_string(e) + " does not follow the one before");
            offset += platform::DeclTypeSize(el.type);
        }
    }
    const uint32_t stride = GSceneVertexStride(vb, d.elements);
    if (stride == 0)
        return c.Fail("vertex buffer " + std::to_string(i) + " has no stride");
    if (vb.data.size() != uint64_t(vb.vertexCount) * stride)
        return c.Fail("vertex buffer " + std::to_string(i) + " holds the wrong number of bytes");
    return true;
}

bool ValidateSkin(cChecker& c, const cGSceneFileData& d, const cGSceneItemRecord& item, size_t i)
{
    if (!c.Index(item.animationIndex, d.skins.size(), "skin of item", i))
        return false;
    const cGSceneSkinRecord& skin = d.skins[item.animationIndex];
    if (!c.Range(skin.skinBones, d.skinBones.size(), "skin bones of item", i) ||
        !c.Range(skin.rootBones, d.bones.size(), "root bones of item", i) ||
        !c.Range(skin.tracks, d.boneTracks.size(), "bone tracks of item", i))
        return false;
    // The bones below the roots must form a tree: every bone is reached once.
    // Marked when queued, so a hostile file queues each bone once at most.
    std::vector<bool> seen(d.bones.size(), false);
    std::vector<uint32_t> pending;
    auto queue = [&](const cGSceneRange& range) {
        for (uint32_t b = range.first; b < range.end; ++b) {
            if (seen[b])
                return false;
            seen[b] = true;
            pending.push_back(b);
        }
        return true;
    };
    bool tree = queue(skin.rootBones);
    while (tree && !pending.empty()) {
        const uint32_t b = pending.back();
        pending.pop_back();
        tree = queue(d.bones[b].children);
    }
    if (!tree)
        return c.Fail("the bones of item " + std::to_string(i) + " do not form a tree");
    // Tracks are read at every key of the item.
    const uint32_t keys = item.keys.Size();
    for (uint32_t t = skin.tracks.first; t < skin.tracks.end; ++t) {
        const cGSceneBoneTrackRecord& track = d.boneTracks[t];
        for (const cGSceneRange* r : {&track.scales, &track.rotations, &track.translations})
            if (!r->IsEmpty() && r->Size() < keys)
                return c.Fail("bone track " + std::to_string(t) + " has fewer keys than item " + std::to_string(i));
    }
    return true;
}

bool ValidateVertexKeys(cChecker& c, const cGSceneFileData& d, const cGSceneItemRecord& item, size_t i)
{
    if (!c.Index(item.animationIndex, d.channelRanges.size(), "channel range of item", i))
        return false;
    const cGSceneRange& channels = d.channelRanges[item.animationIndex];
    if (!c.Range(channels, d.channels.size(), "channels of item", i))
        return false;
    if (channels.IsEmpty())
        return true;
    if (item.vertices.IsEmpty())
        return c.Fail("item " + std::to_string(i) + " animates vertices it does not have");
    const cGSceneVertexBufferDesc& vb = d.vertexBuffers[item.vertexBuffer];
    const uint32_t stride = GSceneVertexStride(vb, d.elements);
    const uint32_t vertexCount = item.vertices.Size();
    const uint32_t keys = item.keys.Size();
    for (uint32_t ch = channels.first; ch < channels.end; ++ch) {
        const cGSceneChannelRecord& channel = d.channels[ch];
        if (channel.kind != kGSceneChannelTexCoord && channel.kind != kGSceneChannelPosition)
            return c.Fail("channel " + std::to_string(ch) + " has an unknown kind");
        const uint32_t bytes = channel.kind == kGSceneChannelTexCoord ? 8 : 12;
        uint32_t offset = 0;
        if (!GSceneElementOffset(vb, d.elements, DeclUsage(channel.usage), channel.usageIndex, &offset) ||
            offset + bytes > stride)
            return c.Fail("channel " + std::to_string(ch) + " names no element of its vertices");
        if (uint64_t(channel.firstKey) + keys > d.keyValues.size())
            return c.Fail("channel " + std::to_string(ch) + " has keys beyond the key table");
        const size_t values = channel.kind == kGSceneChannelTexCoord ? d.values2.size() : d.values3.size();
        for (uint32_t k = 0; k < keys; ++k) {
            const cGSceneRange& r = d.keyValues[channel.firstKey + k];
            if (!c.Range(r, values, "values of key", channel.firstKey + k))
                return false;
            if (r.Size() < vertexCount)
                return c.Fail("key " + std::to_string(channel.firstKey + k) + " has fewer values than vertices");
        }
    }
    return true;
}

bool ValidateItem(cChecker& c, const cGSceneFileData& d, size_t i)
{
    const cGSceneItemRecord& item = d.items[i];
    if (!c.Index(item.nameIndex, d.names.size(), "name of item", i) ||
        !c.Range(item.subsets, d.subsets.size(), "subsets of item", i) ||
        !c.Range(item.clips, d.clips.size(), "clips of item", i) ||
        !c.Range(item.keys, d.keyTimes.size(), "key times of item", i))
        return false;
    if (!item.vertices.IsEmpty() || !item.indices.IsEmpty() || !item.subsets.IsEmpty() ||
        item.animationKind == kGSceneAnimationVertexKeys) {
        if (!c.Index(item.vertexBuffer, d.vertexBuffers.size(), "vertex buffer of item", i) ||
            !c.Range(item.vertices, d.vertexBuffers[item.vertexBuffer].vertexCount, "vertices of item", i))
            return false;
    }
    if (!item.indices.IsEmpty() || !item.subsets.IsEmpty()) {
        if (!c.Index(item.indexBuffer, d.indexBuffers.size(), "index buffer of item", i) ||
            !c.Range(item.indices, d.indexBuffers[item.indexBuffer].size(), "indices of item", i))
            return false;
        const std::vector<uint16_t>& ib = d.indexBuffers[item.indexBuffer];
        for (uint32_t k = item.indices.first; k < item.indices.end; ++k)
            if (ib[k] >= item.vertices.Size())
                return c.Fail("index " + std::to_string(k) + " of item " + std::to_string(i) +
                              " lies beyond its vertices");
    }
    for (uint32_t s = item.subsets.first; s < item.subsets.end; ++s) {
        const cGSceneSubsetRecord& subset = d.subsets[s];
        if (!c.Range(subset.textures, d.textures.size(), "textures of subset", s))
            return false;
        const uint64_t end = uint64_t(subset.startIndex) + uint64_t(subset.primitiveCount) * 3;
        if (subset.startIndex < item.indices.first || end > item.indices.end)
            return c.Fail("subset " + std::to_string(s) + " draws outside the indices of item " + std::to_string(i));
    }
    switch (item.animationKind) {
    case kGSceneAnimationVertexKeys:
        return ValidateVertexKeys(c, d, item, i);
    case kGSceneAnimationFrameSheet:
        return c.Index(item.animationIndex, d.frameLayouts.size(), "frame layout of item", i);
    case kGSceneAnimationBones:
        return ValidateSkin(c, d, item, i);
    default:
        return true;
    }
}

} // namespace

std::vector<VertexElement> GSceneBufferElements(const cGSceneVertexBufferDesc& buffer,
                                                const std::vector<VertexElement>& elements)
{
    if (buffer.fvf != kGSceneDeclaration || buffer.elements.first > buffer.elements.end ||
        buffer.elements.end > elements.size())
        return {};
    return std::vector<VertexElement>(elements.begin() + buffer.elements.first,
                                      elements.begin() + buffer.elements.end);
}

uint32_t GSceneVertexStride(const cGSceneVertexBufferDesc& buffer, const std::vector<VertexElement>& elements)
{
    if (buffer.fvf != kGSceneDeclaration)
        return platform::FvfVertexSize(buffer.fvf);
    uint32_t stride = 0;
    for (const VertexElement& e : GSceneBufferElements(buffer, elements)) {
        if (platform::IsDeclEnd(e))
            break;
        stride += platform::DeclTypeSize(e.type);
    }
    return stride;
}

bool GSceneElementOffset(const cGSceneVertexBufferDesc& buffer, const std::vector<VertexElement>& elements,
                         DeclUsage usage, uint32_t usageIndex, uint32_t* offset)
{
    std::vector<VertexElement> layout;
    if (buffer.fvf == kGSceneDeclaration) {
        const std::vector<VertexElement> listed = GSceneBufferElements(buffer, elements);
        layout = platform::TrimDeclaration(listed.data(), listed.size());
    } else {
        layout = platform::DeclarationFromFvf(buffer.fvf);
    }
    const std::optional<uint32_t> found = platform::DeclarationOffset(layout, usage, usageIndex);
    if (!found)
        return false;
    *offset = *found;
    return true;
}

bool ValidateGSceneFile(const cGSceneFileData& d, std::string* error)
{
    cChecker c(error);
    for (size_t i = 0; i < d.textures.size(); ++i)
        if (!c.Index(d.textures[i], d.names.size(), "name of texture entry", i))
            return false;
    for (size_t i = 0; i < d.vertexBuffers.size(); ++i)
        if (!ValidateVertexBuffer(c, d, i))
            return false;
    // The tables that records of other tables point into come first.
    for (size_t i = 0; i < d.clips.size(); ++i)
        if (!c.Index(d.clips[i].nameIndex, d.names.size(), "name of clip", i))
            return false;
    for (size_t i = 0; i < d.skinBones.size(); ++i)
        if (!c.Index(d.skinBones[i].nameIndex, d.names.size(), "name of skin bone", i))
            return false;
    for (size_t i = 0; i < d.bones.size(); ++i)
        if (!c.Range(d.bones[i].children, d.bones.size(), "children of bone", i))
            return false;
    for (size_t i = 0; i < d.items.size(); ++i)
        if (!ValidateItem(c, d, i))
            return false;
    for (size_t i = 0; i < d.motions.size(); ++i) {
        const cGSceneMotionRecord& m = d.motions[i];
        if (!c.Index(m.nameIndex, d.names.size(), "name of motion", i) ||
            !c.Range(m.keys, d.keyTimes.size(), "key times of motion", i) ||
            !c.Range(m.scales, d.values3.size(), "scales of motion", i) ||
            !c.Range(m.rotations, d.values4.size(), "rotations of motion", i) ||
            !c.Range(m.translations, d.values3.size(), "translations of motion", i) ||
            !c.Range(m.colors, d.values4.size(), "colours of motion", i) ||
            !c.Range(m.clips, d.clips.size(), "clips of motion", i))
            return false;
    }
    for (size_t i = 0; i < d.collisions.size(); ++i) {
        const cGSceneCollisionRecord& col = d.collisions[i];
        if (!c.Index(col.nameIndex, d.names.size(), "name of collision item", i) ||
            !c.Range(col.vertices, d.values3.size(), "vertices of collision item", i) ||
            !c.Range(col.indices, d.collisionIndices.size(), "indices of collision item", i))
            return false;
        if (col.kind == kGSceneCollisionIndexed)
            for (uint32_t k = col.indices.first; k < col.indices.end; ++k)
                if (d.collisionIndices[k] >= col.vertices.Size())
                    return c.Fail("index " + std::to_string(k) + " of collision item " + std::to_string(i) +
                                  " lies beyond its vertices");
    }
    return c.Ok();
}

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
    if (!r.Ok())
        return fail("the name pool runs past the end of the file");
    const uint32_t nameCount = r.U32();
    if (!r.Ok() || nameCount > r.Left() / 4)
        return fail("the name table runs past the end of the file");
    out.names.reserve(nameCount);
    for (uint32_t i = 0; i < nameCount; ++i) {
        const uint32_t offset = r.U32();
        if (offset >= poolSize)
            return fail("a name lies outside the name pool");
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
    const uint32_t restSize = uint32_t(std::min<size_t>(size - p, UINT32_MAX));
    std::vector<std::array<uint32_t, 4>> descriptors;
    std::vector<uint32_t> indexSizes;
    {
        cByteReader dr(rest, restSize);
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
    data.Seek(size_t(buffers[2].offset) + size_t(buffers[2].count) * 8);
    out.vertexBuffers.resize(descriptors.size());
    for (size_t i = 0; i < descriptors.size(); ++i) {
        cGSceneVertexBufferDesc& vb = out.vertexBuffers[i];
        vb.fvf = descriptors[i][0];
        vb.elements = {descriptors[i][1], descriptors[i][2]};
        vb.vertexCount = descriptors[i][3];
        if (vb.fvf == kGSceneDeclaration && (vb.elements.first > vb.elements.end || vb.elements.end > out.elements.size()))
            return fail("a vertex buffer's elements lie outside the element table");
        const uint64_t bytes = uint64_t(vb.vertexCount) * GSceneVertexStride(vb, out.elements);
        if (bytes > data.Left())
            return fail("vertex data run past the end of the file");
        const uint8_t* at = data.Take(size_t(bytes));
        vb.data.assign(at, at + bytes);
    }
    out.indexBuffers.resize(indexSizes.size());
    for (size_t i = 0; i < indexSizes.size(); ++i) {
        if (uint64_t(indexSizes[i]) * 2 > data.Left())
            return fail("index data run past the end of the file");
        std::vector<uint16_t>& ib = out.indexBuffers[i];
        ib.resize(indexSizes[i]);
        for (uint16_t& v : ib)
            v = data.U16();
    }
    if (!ValidateGSceneFile(out, error)) {
        out = cGSceneFileData();
        return false;
    }
    return true;
}

void WriteGSceneFile(const cGSceneFileData& d, cDataStream& out)
{
    cByteWriter head;
    head.U32(d.header);
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> pool;
    for (const std::string& name : d.names) {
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
    blob.PadTo4();

    // After the blob: descriptors, index sizes, elements, then the data.
    cByteWriter tail;
    cTableSpan buffers[3];
    buffers[0] = {0, uint32_t(d.vertexBuffers.size())};
    for (const cGSceneVertexBufferDesc& vb : d.vertexBuffers) {
        tail.U32(vb.fvf);
        tail.Range(vb.elements);
        tail.U32(vb.vertexCount);
    }
    buffers[1] = {uint32_t(tail.bytes.size()), uint32_t(d.indexBuffers.size())};
    for (const std::vector<uint16_t>& ib : d.indexBuffers)
        tail.U32(uint32_t(ib.size()));
    WriteTable(tail, d.elements, buffers[2]);
    for (const cGSceneVertexBufferDesc& vb : d.vertexBuffers)
        tail.Raw(vb.data.data(), vb.data.size());
    for (const std::vector<uint16_t>& ib : d.indexBuffers)
        for (uint16_t v : ib)
            tail.U16(v);

    for (const cTableSpan& t : tables) {
        head.U32(t.offset);
        head.U32(t.count);
    }
    for (const cTableSpan& t : buffers) {
        head.U32(t.offset);
        head.U32(t.count);
    }
    head.U32(uint32_t(blob.bytes.size()));
    head.U32(0);
    out.Write(head.bytes.data(), uint32_t(head.bytes.size()));
    out.Write(blob.bytes.data(), uint32_t(blob.bytes.size()));
    out.Write(tail.bytes.data(), uint32_t(tail.bytes.size()));
}
