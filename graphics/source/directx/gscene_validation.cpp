/*
 * Checks the cross references between the tables of a gscene file and works out vertex layouts
 * from a buffer's description. ValidateGSceneFile walks the tables in order and hands vertex
 * buffers and items to their own checks; one cChecker is passed along, and the first failure ends
 * the walk with its message. The order matters, because later checks index tables with values that
 * earlier ones have bounded. The layout helpers at the end serve these checks too, and test the
 * element range themselves, so they also accept a buffer not yet checked.
 */
#include "graphics/source/directx/gscene_file.h"

#include <string>

using platform::DeclType;
using platform::DeclUsage;
using platform::VertexElement;

namespace {

// Holds the verdict of a whole run. Its tests return their own result as well, so a caller can
// stop at once.
class cChecker {
public:
    explicit cChecker(std::string* error) : mError(error) {}

    bool Ok() const { return mOk; }
    // Returns false so that a check can fail and return in one statement. The first message is
    // kept; a later one would hide the cause.
    bool Fail(const std::string& what)
    {
        if (mOk && mError)
            *mError = what;
        mOk = false;
        return false;
    }
    // An empty table has no valid index, so with count 0 even index 0 fails.
    bool Index(uint32_t index, size_t count, const char* what, size_t record)
    {
        if (index < count)
            return true;
        return Fail(std::string(what) + " of record " + std::to_string(record) + " is " + std::to_string(index) +
                    ", beyond " + std::to_string(count));
    }
    // Ranges are half open. With count 5, [3, 5) and the empty [5, 5) pass, while [4, 3) and [6,
    // 6) fail. A range that passed can be sized and looped over without wrapping or leaving the
    // table.
    bool Range(const cGSceneRange& range, size_t count, const char* what, size_t record)
    {
        if (range.first <= range.end && range.end <= count)
            return true;
        return Fail(std::string(what) + " of record " + std::to_string(record) + " is [" + std::to_string(range.first) +
                    ", " + std::to_string(range.end) + "), beyond " + std::to_string(count));
    }

private:
    // Not owned; null when the caller wants the verdict without a message.
    std::string* mError;
    bool mOk = true;
};

// Compares the numeric codes, so it depends on the usable types being numbered below kUnused.
bool IsKnownType(DeclType type)
{
    return uint8_t(type) < uint8_t(DeclType::kUnused);
}

// A format code must yield both a declaration and a size; a listed layout is checked element by
// element. Either way the data must then hold exactly the bytes of its vertices.
bool ValidateVertexBuffer(cChecker& c, const cGSceneFileData& d, size_t i)
{
    const cGSceneVertexBufferDesc& vb = d.vertexBuffers[i];
    if (vb.fvf != kGSceneDeclaration) {
        if (platform::DeclarationFromFvf(vb.fvf).empty() || platform::FvfVertexSize(vb.fvf) == 0)
            return c.Fail("vertex buffer " + std::to_string(i) + " has an unusable format code");
    } else {
        if (!c.Range(vb.elements, d.elements.size(), "element range of vertex buffer", i))
            return false;
        // The smallest layout is one element plus the end marker. The size is tested first, so the
        // entry at end - 1 exists when it is read.
        if (vb.elements.Size() < 2 || !platform::IsDeclEnd(d.elements[vb.elements.end - 1]))
            return c.Fail("vertex buffer " + std::to_string(i) + " has no elements before its end marker");
        // Elements are packed in order, so every reading of the layout
        // (offsets or summed sizes) agrees.
        uint32_t offset = 0;
        // The loop stops short of the closing marker, so a marker met inside it is an early one
        // and fails. After a 12-byte element at offset 0 the next must sit at offset 12; a gap or
        // an overlap fails.
        for (uint32_t e = vb.elements.first; e + 1 < vb.elements.end; ++e) {
            const VertexElement& el = d.elements[e];
            if (platform::IsDeclEnd(el) || el.stream != 0 || !IsKnownType(el.type) ||
                uint8_t(el.usage) > uint8_t(DeclUsage::kSample) || el.offset != offset)
                return c.Fail("vertex element " + std::to_string(e) + " does not follow the one before");
            offset += platform::DeclTypeSize(el.type);
        }
    }
    const uint32_t stride = GSceneVertexStride(vb, d.elements);
    // With stride 0 the size test below would accept an empty buffer for any vertex count.
    if (stride == 0)
        return c.Fail("vertex buffer " + std::to_string(i) + " has no stride");
    // Multiplied in 64 bits: 0x10000 vertices of 0x10000 bytes would wrap to 0 in 32 bits and
    // match an empty buffer.
    if (vb.data.size() != uint64_t(vb.vertexCount) * stride)
        return c.Fail("vertex buffer " + std::to_string(i) + " holds the wrong number of bytes");
    return true;
}

// Needs the children ranges of all bones bounded beforehand, since the walk indexes its marks with
// them. Bones that this item's roots do not reach are not visited.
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
    // Marks and stores one range of siblings; false as soon as a bone was met before. With roots
    // [0, 1), children [1, 3) of bone 0 and children [2, 3) of bone 1, bone 2 is marked through
    // bone 0 and met again through bone 1, so the walk fails.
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
    // Ends even when the links form a cycle: the cycle leads back to a marked bone, which clears
    // the flag.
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
        // An empty range passes. A filled one needs at least one value per key of the item; a
        // surplus is accepted.
        for (const cGSceneRange* r : {&track.scales, &track.rotations, &track.translations})
            if (!r->IsEmpty() && r->Size() < keys)
                return c.Fail("bone track " + std::to_string(t) + " has fewer keys than item " + std::to_string(i));
    }
    return true;
}

// Runs after ValidateItem has bounded the item's vertex buffer, vertices and keys, so the buffer
// is looked up here without another test.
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
        // Must come before the choices below, which treat whatever is not a texture coordinate as
        // a position.
        if (channel.kind != kGSceneChannelTexCoord && channel.kind != kGSceneChannelPosition)
            return c.Fail("channel " + std::to_string(ch) + " has an unknown kind");
        // The bytes one value takes in the vertex. With a stride of 32, a texture coordinate at
        // offset 24 ends at 32 and fits; a position there would end at 36 and fails.
        const uint32_t bytes = channel.kind == kGSceneChannelTexCoord ? 8 : 12;
        uint32_t offset = 0;
        if (!GSceneElementOffset(vb, d.elements, DeclUsage(channel.usage), channel.usageIndex, &offset) ||
            offset + bytes > stride)
            return c.Fail("channel " + std::to_string(ch) + " names no element of its vertices");
        // A channel has one entry per key of the item, from firstKey on. The 64-bit sum keeps a
        // large firstKey from wrapping round to a small index.
        if (uint64_t(channel.firstKey) + keys > d.keyValues.size())
            return c.Fail("channel " + std::to_string(ch) + " has keys beyond the key table");
        const size_t values = channel.kind == kGSceneChannelTexCoord ? d.values2.size() : d.values3.size();
        for (uint32_t k = 0; k < keys; ++k) {
            const cGSceneRange& r = d.keyValues[channel.firstKey + k];
            if (!c.Range(r, values, "values of key", channel.firstKey + k))
                return false;
            // Each vertex of the item needs its own value in every key; a surplus is accepted.
            if (r.Size() < vertexCount)
                return c.Fail("key " + std::to_string(channel.firstKey + k) + " has fewer values than vertices");
        }
    }
    return true;
}

bool ValidateItem(cChecker& c, const cGSceneFileData& d, size_t i)
{
    const cGSceneItemRecord& item = d.items[i];
    // Bounded first because the steps below loop over the subsets and the animation checks use the
    // number of keys.
    if (!c.Index(item.nameIndex, d.names.size(), "name of item", i) ||
        !c.Range(item.subsets, d.subsets.size(), "subsets of item", i) ||
        !c.Range(item.clips, d.clips.size(), "clips of item", i) ||
        !c.Range(item.keys, d.keyTimes.size(), "key times of item", i))
        return false;
    // An item without geometry or vertex keys may carry any buffer number. Indices or subsets
    // alone also bring in the vertex test, since the index check below compares against the size
    // of the vertex range.
    if (!item.vertices.IsEmpty() || !item.indices.IsEmpty() || !item.subsets.IsEmpty() ||
        item.animationKind == kGSceneAnimationVertexKeys) {
        // The order counts: the second test already reads the buffer that the first one bounds.
        if (!c.Index(item.vertexBuffer, d.vertexBuffers.size(), "vertex buffer of item", i) ||
            !c.Range(item.vertices, d.vertexBuffers[item.vertexBuffer].vertexCount, "vertices of item", i))
            return false;
    }
    if (!item.indices.IsEmpty() || !item.subsets.IsEmpty()) {
        if (!c.Index(item.indexBuffer, d.indexBuffers.size(), "index buffer of item", i) ||
            !c.Range(item.indices, d.indexBuffers[item.indexBuffer].size(), "indices of item", i))
            return false;
        const std::vector<uint16_t>& ib = d.indexBuffers[item.indexBuffer];
        // Indices count from the item's first vertex, not the buffer's: with vertices [100, 150)
        // the values 0 to 49 pass.
        for (uint32_t k = item.indices.first; k < item.indices.end; ++k)
            if (ib[k] >= item.vertices.Size())
                return c.Fail("index " + std::to_string(k) + " of item " + std::to_string(i) +
                              " lies beyond its vertices");
    }
    for (uint32_t s = item.subsets.first; s < item.subsets.end; ++s) {
        const cGSceneSubsetRecord& subset = d.subsets[s];
        if (!c.Range(subset.textures, d.textures.size(), "textures of subset", s))
            return false;
        // Each primitive takes three indices, and startIndex counts from the start of the index
        // buffer. Start 6 with 4 primitives ends at 18, which fits item indices [6, 18). In 64
        // bits the sum cannot wrap.
        const uint64_t end = uint64_t(subset.startIndex) + uint64_t(subset.primitiveCount) * 3;
        if (subset.startIndex < item.indices.first || end > item.indices.end)
            return c.Fail("subset " + std::to_string(s) + " draws outside the indices of item " + std::to_string(i));
    }
    switch (item.animationKind) {
    case kGSceneAnimationVertexKeys: return ValidateVertexKeys(c, d, item, i);
    case kGSceneAnimationFrameSheet:
        return c.Index(item.animationIndex, d.frameLayouts.size(), "frame layout of item", i);
    case kGSceneAnimationBones: return ValidateSkin(c, d, item, i);
    // Other kinds look up no animation table here, so animationIndex is not tested for them.
    default: return true;
    }
}

} // namespace

// Copies the buffer's slice of the shared element table, end marker included. Empty for a buffer
// described by a format code and for a range outside the table.
std::vector<VertexElement> GSceneBufferElements(const cGSceneVertexBufferDesc& buffer,
                                                const std::vector<VertexElement>& elements)
{
    if (buffer.fvf != kGSceneDeclaration || buffer.elements.first > buffer.elements.end ||
        buffer.elements.end > elements.size())
        return {};
    return std::vector<VertexElement>(elements.begin() + buffer.elements.first, elements.begin() + buffer.elements.end);
}

// Sums the type sizes up to the end marker and does not look at the stored offsets: elements of
// 12, 12 and 8 bytes give 32. A bad element range gives 0.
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

// Brings both kinds of buffer to one declaration form, then searches it for the usage and its
// index. The offset is written on success only.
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

// The error text is written on failure only, and the pointer may be null.
bool ValidateGSceneFile(const cGSceneFileData& d, std::string* error)
{
    cChecker c(error);
    for (size_t i = 0; i < d.textures.size(); ++i)
        if (!c.Index(d.textures[i], d.names.size(), "name of texture entry", i))
            return false;
    // Comes before the items, whose checks read vertex counts and strides from these buffers.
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
    // Bounds only; whether the bones form a tree is decided per item, starting from its roots.
    for (size_t i = 0; i < d.bones.size(); ++i)
        if (!c.Range(d.bones[i].children, d.bones.size(), "children of bone", i))
            return false;
    // Subsets, skins, channels and key values are tested through the items that use them; records
    // that no item refers to are not looked at.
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
        // Index values are tested for the indexed kind alone. They count from the first vertex of
        // the collision item's own range, so a range of 8 vertices allows 0 to 7.
        if (col.kind == kGSceneCollisionIndexed)
            for (uint32_t k = col.indices.first; k < col.indices.end; ++k)
                if (d.collisionIndices[k] >= col.vertices.Size())
                    return c.Fail("index " + std::to_string(k) + " of collision item " + std::to_string(i) +
                                  " lies beyond its vertices");
    }
    return c.Ok();
}
