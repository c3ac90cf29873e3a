/*
 * Turns an XML tree rooted at <gscene> into the flat tables of a cGSceneFileData. One builder
 * walks textures, items, motions and collisions in that order, appends to shared arrays in the
 * output and stores ranges or indices into them, so records refer to each other by position and
 * not by pointer. Names, texture entries and vertex buffers are looked up in maps so they can be
 * reused, while the items' indices gather in one list that becomes a single index buffer at the
 * end. Problems go to one diagnostic object and the walk often carries on past them, so the output
 * counts only when that object holds no error.
 */
#include "tools/model_builder/gscene_builder.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "graphics/source/directx/content_description.h"
#include "graphics/source/directx/bounding_box.h"

using platform::DeclType;
using platform::DeclUsage;
using platform::VertexElement;

namespace {

using namespace content;

// Makes a half-open range from an array's size before and after an append: growth from 5 to 8
// gives {5, 8}, and equal sizes give an empty range. The first size must be taken before anything
// is pushed.
cGSceneRange Append(size_t before, size_t after)
{
    return {uint32_t(before), uint32_t(after)};
}

// Names accepted before the colon of a layout entry. Trailing digits are cut off before the
// lookup, so a name ending in a digit could not be matched here.
const struct {
    const char* name;
    DeclUsage usage;
} kUsages[] = {
    {"position", DeclUsage::kPosition},
    {"blendweight", DeclUsage::kBlendWeight},
    {"blendindices", DeclUsage::kBlendIndices},
    {"normal", DeclUsage::kNormal},
    {"psize", DeclUsage::kPSize},
    {"texcoord", DeclUsage::kTexCoord},
    {"tangent", DeclUsage::kTangent},
    {"binormal", DeclUsage::kBinormal},
    {"color", DeclUsage::kColor},
};

// Types accepted after the colon, matched whole, digits included. A type added here also needs a
// count in NumbersOf, or ParseLayout refuses it.
const struct {
    const char* name;
    DeclType type;
} kTypes[] = {
    {"float1", DeclType::kFloat1},   {"float2", DeclType::kFloat2},     {"float3", DeclType::kFloat3},
    {"float4", DeclType::kFloat4},   {"d3dcolor", DeclType::kD3dColor}, {"ubyte4", DeclType::kUByte4},
    {"ubyte4n", DeclType::kUByte4N},
};

// How many numbers one element takes in a <vertices> text.
uint32_t NumbersOf(DeclType type)
{
    // A d3dcolor is one packed number in the text, while the byte types take four separate ones.
    // Zero means the type cannot be written as text; ParseLayout turns that into a failure.
    switch (type) {
    case DeclType::kFloat1:
    case DeclType::kD3dColor: return 1;
    case DeclType::kFloat2: return 2;
    case DeclType::kFloat3: return 3;
    case DeclType::kFloat4:
    case DeclType::kUByte4:
    case DeclType::kUByte4N: return 4;
    default: return 0;
    }
}

// Keeps the memory size and the text size of a vertex apart: "position:float3 color:d3dcolor" has
// a stride of 16 bytes but takes 4 numbers.
struct cLayout {
    uint32_t fvf = 0;                    // or kGSceneDeclaration
    std::vector<VertexElement> elements; // memory order, no end marker
    uint32_t stride = 0;
    uint32_t numbers = 0; // per vertex in the text

    // The result points into elements, so it lasts only as long as this layout and its unchanged
    // vector. Null means there is no such element.
    const VertexElement* Find(DeclUsage usage, uint32_t index = 0) const
    {
        for (const VertexElement& e : elements)
            if (e.usage == usage && e.usageIndex == index)
                return &e;
        return nullptr;
    }
};

// A layout attribute is read as usage:type tokens; without one, the format number is expanded as
// an FVF code. A failure returns a partly filled layout, in which numbers may be 0, so the caller
// must check diag before using it.
cLayout ParseLayout(cDiag& diag, const cXmlNode& item, const std::string& where)
{
    cLayout layout;
    if (HasAttr(item, "layout")) {
        layout.fvf = kGSceneDeclaration;
        uint16_t offset = 0;
        for (const std::string& token : Tokens(Attr(item, "layout"))) {
            const size_t colon = token.find(':');
            if (colon == std::string::npos) {
                diag.Fail(where, "layout entry '" + token + "' lacks its type");
                return layout;
            }
            std::string usageText = token.substr(0, colon);
            const std::string typeText = token.substr(colon + 1);
            uint8_t index = 0;
            // Splits off the usage index: "texcoord1" becomes usage texcoord with index 1, and a
            // name without a digit keeps index 0.
            while (!usageText.empty() && std::isdigit(uint8_t(usageText.back()))) {
                index = uint8_t(usageText.back() - '0'); // one digit: 0-9
                usageText.pop_back();
            }
            VertexElement e;
            bool usageFound = false, typeFound = false;
            for (const auto& u : kUsages)
                if (usageText == u.name)
                    e.usage = u.usage, usageFound = true;
            for (const auto& t : kTypes)
                if (typeText == t.name)
                    e.type = t.type, typeFound = true;
            if (!usageFound || !typeFound) {
                diag.Fail(where, "layout entry '" + token + "' is not known");
                return layout;
            }
            e.usageIndex = index;
            // Elements are packed in the order written, without gaps: float3, float3, float2 land
            // at offsets 0, 12 and 24.
            e.offset = offset;
            offset = uint16_t(offset + platform::DeclTypeSize(e.type));
            layout.elements.push_back(e);
        }
        if (layout.elements.empty())
            diag.Fail(where, "the layout is empty");
    } else {
        layout.fvf = Unsigned(diag, Attr(item, "format", "0x102"), where + " format");
        layout.elements = platform::DeclarationFromFvf(layout.fvf);
        if (layout.elements.empty() || platform::FvfVertexSize(layout.fvf) == 0)
            diag.Fail(where, "format " + Attr(item, "format") + " is not usable");
    }
    // Runs for both ways of giving a layout. The stride is the furthest end of an element, not a
    // running sum, so it does not depend on the order of the elements.
    for (const VertexElement& e : layout.elements) {
        if (NumbersOf(e.type) == 0) {
            diag.Fail(where, "the layout has an element type the description cannot write");
            return layout;
        }
        layout.numbers += NumbersOf(e.type);
        layout.stride = std::max<uint32_t>(layout.stride, e.offset + platform::DeclTypeSize(e.type));
    }
    return layout;
}

// Writes one element at its offset inside the vertex. The caller supplies at least
// NumbersOf(e.type) values and a vertex buffer that reaches the end of the element.
void PutElement(cDiag& diag, uint8_t* vertex, const VertexElement& e, const double* values, const std::string& where)
{
    uint8_t* at = vertex + e.offset;
    switch (e.type) {
    case DeclType::kFloat1:
    case DeclType::kFloat2:
    case DeclType::kFloat3:
    case DeclType::kFloat4:
        for (uint32_t i = 0; i < NumbersOf(e.type); ++i) {
            // Narrowed to float first, then copied as bytes, because the target is a plain byte
            // buffer with no promise of float alignment.
            const float f = float(values[i]);
            std::memcpy(at + 4 * i, &f, 4);
        }
        break;
    case DeclType::kD3dColor: {
        // The range is tested before the cast, because converting a double that does not fit into
        // an unsigned integer is undefined.
        if (values[0] < 0 || values[0] > 4294967295.0) {
            diag.Fail(where, "a colour is out of range");
            return;
        }
        // A double holds every 32-bit integer exactly, so no colour bits are lost on the way
        // through the number list.
        const uint32_t c = uint32_t(values[0]);
        // Lowest byte first, whatever the host's byte order: 0xff102030 is stored as 30 20 10 ff.
        for (int i = 0; i < 4; ++i)
            at[i] = uint8_t(c >> (8 * i));
        break;
    }
    // Reached by the two byte types, since ParseLayout has refused types without a number count.
    // Both take whole numbers from 0 to 255, also the normalised one: 255 is accepted, 0.5 fails.
    default:
        for (int i = 0; i < 4; ++i) {
            if (values[i] < 0 || values[i] > 255 || values[i] != std::floor(values[i])) {
                diag.Fail(where, "a byte value is out of range");
                return;
            }
            at[i] = uint8_t(values[i]);
        }
        break;
    }
}

// Fills one output, which must be empty at the start and outlive the builder: the maps cache
// positions in its arrays, and items refer to index buffer 0 before that buffer exists.
class cBuilder {
public:
    explicit cBuilder(cGSceneFileData& out) : mOut(out) { mOut.header = kGSceneHeaderWord; }

    const std::string& Error() const { return mDiag.Error(); }

    // After the root check, each stage runs even if an earlier one recorded a failure. Callers
    // learn the outcome from Error().
    void Build(const cXmlNode& root)
    {
        if (root.name != cNameId("gscene")) {
            mDiag.Fail("description", "the root element is not <gscene>");
            return;
        }
        // Declared textures come first, so they take the lowest entries in document order, and a
        // subset that names neighbours among them can reuse that run.
        for (const cXmlNode* t : Children(root, "texture"))
            TextureEntry(Attr(*t, "name"), "texture");
        for (const cXmlNode* item : Children(root, "item"))
            Item(*item);
        for (const cXmlNode* m : Children(root, "motion"))
            Motion(*m);
        for (const cXmlNode* c : Children(root, "collision"))
            Collision(*c);
        // Done after the items, because each of them adds to mIndices. Every item record points at
        // buffer 0, so the buffer is created as soon as there is an item, even one without
        // indices.
        if (!mOut.items.empty() || !mIndices.empty())
            mOut.indexBuffers.push_back(mIndices);
        // Validation sees only a build without failures, since the failing paths leave records and
        // ranges half filled.
        std::string error;
        if (!mDiag.Failed() && !ValidateGSceneFile(mOut, &error))
            mDiag.Fail("description", error);
    }

private:
    // Stores each distinct text once: the first use appends it, later uses get the same index.
    // Textures, items, clips, bones, motions and collisions share this table.
    uint32_t Name(const std::string& text)
    {
        auto it = mNames.find(text);
        if (it != mNames.end())
            return it->second;
        mOut.names.push_back(text);
        return mNames[text] = uint32_t(mOut.names.size() - 1);
    }

    // Returns the first entry for a texture name, adding one if needed. The entry itself holds an
    // index into the names table, so a texture index and a name index are different numbers.
    uint32_t TextureEntry(const std::string& name, const std::string& where)
    {
        if (name.empty())
            mDiag.Fail(where, "a texture without a name");
        auto it = mTextures.find(name);
        if (it != mTextures.end())
            return it->second;
        mOut.textures.push_back(Name(name));
        return mTextures[name] = uint32_t(mOut.textures.size() - 1);
    }

    // Items share a buffer only when the group text, the format and the full element list all
    // agree. The buffer starts empty here; Item appends the vertices and updates the count.
    uint32_t VertexBuffer(const cLayout& layout, const std::string& group)
    {
        auto key = std::make_tuple(group, layout.fvf, ElementKey(layout));
        auto it = mBuffers.find(key);
        if (it != mBuffers.end())
            return it->second;
        cGSceneVertexBufferDesc vb;
        vb.fvf = layout.fvf;
        // Only declaration layouts store their elements; an FVF buffer is described by its code
        // alone. The range includes the end marker, so three elements take four entries.
        if (layout.fvf == kGSceneDeclaration) {
            const size_t first = mOut.elements.size();
            mOut.elements.insert(mOut.elements.end(), layout.elements.begin(), layout.elements.end());
            mOut.elements.push_back(platform::DeclEnd());
            vb.elements = Append(first, mOut.elements.size());
        }
        mOut.vertexBuffers.push_back(std::move(vb));
        return mBuffers[key] = uint32_t(mOut.vertexBuffers.size() - 1);
    }

    // Uses the raw bytes of the elements as a map key, so layouts match only when every field and
    // the order of the elements are the same.
    static std::string ElementKey(const cLayout& layout)
    {
        std::string key;
        for (const VertexElement& e : layout.elements)
            key.append(reinterpret_cast<const char*>(&e), sizeof e);
        return key;
    }

    // Appends the owner's clips as one run, shared in form by items and motions. A nameless clip
    // is still appended, but the recorded failure rejects the whole build.
    cGSceneRange Clips(const cXmlNode& owner, const std::string& where)
    {
        const size_t first = mOut.clips.size();
        for (const cXmlNode* c : Children(owner, "clip")) {
            const std::string clipWhere = where + " clip";
            cGSceneClipRecord clip;
            const std::string name = Attr(*c, "name");
            if (name.empty())
                mDiag.Fail(clipWhere, "a clip without a name");
            clip.nameIndex = Name(name);
            clip.start = FloatAttr(mDiag, *c, "start", 0.0f, clipWhere);
            clip.end = FloatAttr(mDiag, *c, "end", 0.0f, clipWhere);
            // Read after start and end because its default comes from them: a clip from 1.5 to 4
            // lasts 2.5 unless duration says otherwise.
            clip.duration = FloatAttr(mDiag, *c, "duration", clip.end - clip.start, clipWhere);
            clip.options = UnsignedAttr(mDiag, *c, "options", 0, clipWhere);
            // Adds its bit to the options number, so a bit already set there stays set when snap
            // is off.
            if (BoolAttr(*c, "snap"))
                clip.options |= kGSceneClipSnapKeys;
            mOut.clips.push_back(clip);
        }
        return Append(first, mOut.clips.size());
    }

    // Returns an empty range when there is no <keys> child. For an item, the size of this range is
    // the count that its channels and bone tracks have to match.
    cGSceneRange KeyTimes(const cXmlNode& owner, const std::string& where)
    {
        const size_t first = mOut.keyTimes.size();
        if (const cXmlNode* keys = Child(owner, "keys"))
            for (float t : Floats(mDiag, keys->text.str(), where + " keys"))
                mOut.keyTimes.push_back(t);
        return Append(first, mOut.keyTimes.size());
    }

    // Works in two halves: the geometry is first read into local buffers, and the shared arrays
    // are touched only if nothing has failed. The diagnostic is shared by the whole build, so an
    // earlier item's failure stops this one too.
    void Item(const cXmlNode& node)
    {
        const std::string name = Attr(node, "name");
        const std::string where = "item '" + name + "'";
        if (name.empty())
            mDiag.Fail("item", "an item without a name");
        // The check must come before the vertex text is read, because a failed layout can have
        // numbers equal to 0, which is used as a divisor below.
        const cLayout layout = ParseLayout(mDiag, node, where);
        if (mDiag.Failed())
            return;

        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
        uint32_t vertexCount = 0;
        if (const cXmlNode* v = Child(node, "vertices")) {
            const std::vector<double> values = Numbers(mDiag, v->text.str(), where + " vertices");
            // With a float3 position and a float2 texcoord a vertex takes 5 numbers: 20 numbers
            // make 4 vertices, 22 are refused.
            if (values.size() % layout.numbers) {
                mDiag.Fail(where, "the vertex numbers do not fill whole vertices");
                return;
            }
            vertexCount = uint32_t(values.size() / layout.numbers);
            vertices.resize(size_t(vertexCount) * layout.stride);
            // The source advances by numbers while the target is placed by stride and offset, so
            // the text must list values in the order of layout.elements.
            const double* at = values.data();
            for (uint32_t i = 0; i < vertexCount; ++i)
                for (const VertexElement& e : layout.elements) {
                    PutElement(mDiag, vertices.data() + size_t(i) * layout.stride, e, at, where);
                    at += NumbersOf(e.type);
                }
        }
        if (const cXmlNode* ix = Child(node, "indices"))
            for (const std::string& t : Tokens(ix->text.str())) {
                const uint32_t i = Unsigned(mDiag, t, where + " indices");
                // 65535 is the highest index that fits. A larger one is cut by the cast below, but
                // the recorded failure ends the item before its indices are stored.
                if (i > 0xffff)
                    mDiag.Fail(where, "an index beyond 16 bits");
                indices.push_back(uint16_t(i));
            }
        // Quads follow the written vertices and indices, so their own indices start at the current
        // vertex count. Quad advances that count, and the triangle check comes after it.
        for (const cXmlNode* q : Children(node, "quad"))
            Quad(*q, layout, where, vertices, indices, vertexCount);
        if (indices.size() % 3)
            mDiag.Fail(where, "the indices do not make whole triangles");
        // Last exit before the output is changed: up to here the item has only filled local
        // buffers.
        if (mDiag.Failed())
            return;

        cGSceneItemRecord item;
        item.nameIndex = Name(name);
        // Box: given, or the bounds of the positions.
        if (HasAttr(node, "box")) {
            // Six numbers: the minimum x, y, z, then the maximum x, y, z, the same order the
            // computed bounds use.
            const std::vector<float> box = Floats(mDiag, Attr(node, "box"), where + " box");
            if (box.size() != 6)
                mDiag.Fail(where, "a box takes six numbers");
            else
                std::copy(box.begin(), box.end(), item.box);
        } else if (const VertexElement* pos = layout.Find(DeclUsage::kPosition); pos && vertexCount) {
            // Taken from the finished vertex bytes, so quad corners count as well as written
            // vertices. With neither a box nor positions, the record keeps its initial box.
            cBoundingBox bounds;
            for (uint32_t i = 0; i < vertexCount; ++i) {
                float p[3];
                std::memcpy(p, vertices.data() + size_t(i) * layout.stride + pos->offset, 12);
                bounds.AddPoint({p[0], p[1], p[2]});
            }
            const float box[6] = {bounds.min.x, bounds.min.y, bounds.min.z, bounds.max.x, bounds.max.y, bounds.max.z};
            std::copy(box, box + 6, item.box);
        }

        if (vertexCount) {
            // The reference below points into a vector that VertexBuffer can grow, so it must not
            // be kept across another call to it.
            item.vertexBuffer = VertexBuffer(layout, Attr(node, "buffer"));
            cGSceneVertexBufferDesc& vb = mOut.vertexBuffers[item.vertexBuffer];
            // Counts vertices, not bytes: an item of 8 vertices joining a buffer that holds 4 gets
            // {4, 12}.
            item.vertices = Append(vb.vertexCount, vb.vertexCount + vertexCount);
            vb.vertexCount += vertexCount;
            vb.data.insert(vb.data.end(), vertices.begin(), vertices.end());
        }
        item.indexBuffer = 0;
        // The index values are stored as written, counted from the item's own first vertex; the
        // start of the item's run in a shared buffer is kept only in item.vertices.
        item.indices = Append(mIndices.size(), mIndices.size() + indices.size());
        mIndices.insert(mIndices.end(), indices.begin(), indices.end());

        // Subsets.
        const uint32_t triangles = uint32_t(indices.size() / 3);
        const size_t firstSubset = mOut.subsets.size();
        std::vector<const cXmlNode*> subsets = Children(node, "subset");
        // An item with triangles but no <subset> gets one subset that draws all of them. Without a
        // texture attribute its texture range is empty and sits at the current end of the table.
        if (subsets.empty() && triangles) {
            cGSceneSubsetRecord s;
            s.startIndex = item.indices.first;
            s.primitiveCount = triangles;
            const size_t firstTexture = mOut.textures.size();
            s.textures = {uint32_t(firstTexture), uint32_t(firstTexture)};
            if (HasAttr(node, "texture"))
                s.textures = SubsetTextures(Attr(node, "texture"), where);
            mOut.subsets.push_back(s);
        }
        for (const cXmlNode* sn : subsets) {
            cGSceneSubsetRecord s;
            const uint32_t first = UnsignedAttr(mDiag, *sn, "first", 0, where + " subset");
            // The default count is the rest of the item: with 10 triangles and first 4 it is 6.
            // The test on first keeps the unsigned subtraction from wrapping.
            const uint32_t count =
                UnsignedAttr(mDiag, *sn, "count", first < triangles ? triangles - first : 0, where + " subset");
            // Added in 64 bits so that large values cannot wrap past the test. A first equal to
            // the triangle count passes with a count of 0.
            if (uint64_t(first) + count > triangles) {
                mDiag.Fail(where, "a subset draws beyond the item's triangles");
                return;
            }
            // Turns a triangle number within the item into a position in the shared index list: an
            // item starting at index 30 with first 4 starts drawing at 42.
            s.startIndex = item.indices.first + 3 * first;
            s.primitiveCount = count;
            // A subset without its own textures attribute falls back to the item's texture
            // attribute.
            s.textures = SubsetTextures(Attr(*sn, "textures", Attr(node, "texture")), where);
            mOut.subsets.push_back(s);
        }
        item.subsets = Append(firstSubset, mOut.subsets.size());
        // Must be read before the animation below, because channels and bone tracks are checked
        // against the number of key times.
        item.keys = KeyTimes(node, where);
        item.clips = Clips(node, where);

        const cXmlNode* sheet = Child(node, "framesheet");
        const std::vector<const cXmlNode*> channels = Children(node, "channel");
        const cXmlNode* skin = Child(node, "skin");
        if (int(sheet != nullptr) + int(!channels.empty()) + int(skin != nullptr) > 1)
            mDiag.Fail(where, "an item carries one animation only");
        if (sheet) {
            cGSceneFrameLayout l;
            l.uStep = FloatAttr(mDiag, *sheet, "ustep", 0.0f, where);
            l.vStep = FloatAttr(mDiag, *sheet, "vstep", 0.0f, where);
            l.frameCount = UnsignedAttr(mDiag, *sheet, "frames", 0, where);
            l.columns = UnsignedAttr(mDiag, *sheet, "columns", 0, where);
            item.animationKind = kGSceneAnimationFrameSheet;
            item.animationIndex = uint32_t(mOut.frameLayouts.size());
            mOut.frameLayouts.push_back(l);
        } else if (!channels.empty()) {
            item.animationKind = kGSceneAnimationVertexKeys;
            // Points at a range of channels, not at one channel, so an item can animate several
            // elements. The index stays right because Channel does not add to channelRanges.
            item.animationIndex = uint32_t(mOut.channelRanges.size());
            const size_t first = mOut.channels.size();
            for (const cXmlNode* ch : channels)
                Channel(*ch, layout, item, vertexCount, where);
            mOut.channelRanges.push_back(Append(first, mOut.channels.size()));
        } else if (skin) {
            item.animationKind = kGSceneAnimationBones;
            item.animationIndex = uint32_t(mOut.skins.size());
            mOut.skins.push_back(Skin(*skin, item.keys.Size(), where));
        }
        mOut.items.push_back(item);
    }

    // If the entries are a, b, c, then "b c" reuses {1, 3}, while "c a" matches no run and is
    // appended as {3, 5}. A name can therefore have more than one texture entry.
    cGSceneRange SubsetTextures(const std::string& names, const std::string& where)
    {
        // The entries of one subset are consecutive: reuse a run that
        // matches, else append the run.
        std::vector<uint32_t> wanted;
        for (const std::string& t : Tokens(names))
            wanted.push_back(Name(t));
        if (wanted.empty())
            return {uint32_t(mOut.textures.size()), uint32_t(mOut.textures.size())};
        // The sum on the left avoids an unsigned subtraction; a list longer than the whole table
        // simply skips the loop.
        for (size_t i = 0; i + wanted.size() <= mOut.textures.size(); ++i)
            if (std::equal(wanted.begin(), wanted.end(), mOut.textures.begin() + i))
                return Append(i, i + wanted.size());
        const size_t first = mOut.textures.size();
        for (const std::string& t : Tokens(names)) {
            mOut.textures.push_back(Name(t));
            // emplace leaves a known name alone, so mTextures keeps pointing at its first entry.
            mTextures.emplace(t, uint32_t(mOut.textures.size() - 1));
        }
        (void)where;
        return Append(first, mOut.textures.size());
    }

    // Appends four vertices and six indices to the item's local buffers and keeps vertexCount in
    // step with them. Missing attributes give a unit square at the origin with the whole texture
    // on it.
    void Quad(const cXmlNode& q, const cLayout& layout, const std::string& where, std::vector<uint8_t>& vertices,
              std::vector<uint16_t>& indices, uint32_t& vertexCount)
    {
        const std::string qw = where + " quad";
        const float x = FloatAttr(mDiag, q, "x", 0, qw), y = FloatAttr(mDiag, q, "y", 0, qw),
                    z = FloatAttr(mDiag, q, "z", 0, qw);
        const float w = FloatAttr(mDiag, q, "width", 1, qw), h = FloatAttr(mDiag, q, "height", 1, qw);
        const float u0 = FloatAttr(mDiag, q, "u0", 0, qw), v0 = FloatAttr(mDiag, q, "v0", 0, qw);
        const float u1 = FloatAttr(mDiag, q, "u1", 1, qw), v1 = FloatAttr(mDiag, q, "v1", 1, qw);
        // Laid out as the device's unit quad: y grows upward, v = 1 at the
        // bottom edge.
        const double corners[4][5] = {
            {x, y, z, u0, v1}, {x, y + h, z, u0, v0}, {x + w, y + h, z, u1, v0}, {x + w, y, z, u1, v1}};
        const uint32_t base = vertexCount;
        // The highest new index is base + 3, so a base of 65532 still fits and 65533 does not.
        if (base + 4 > 0x10000) {
            mDiag.Fail(where, "too many vertices for 16-bit indices");
            return;
        }
        for (const auto& c : corners) {
            std::vector<uint8_t> vertex(layout.stride, 0);
            for (const VertexElement& e : layout.elements) {
                // Elements without a rule below stay zero. The rules give a normal along negative
                // z, a white opaque packed colour, and a first blend weight of 1, which goes with
                // blend indices of 0.
                double values[4] = {0, 0, 0, 0};
                if (e.usage == DeclUsage::kPosition)
                    values[0] = c[0], values[1] = c[1], values[2] = c[2];
                else if (e.usage == DeclUsage::kTexCoord && e.usageIndex == 0)
                    values[0] = c[3], values[1] = c[4];
                else if (e.usage == DeclUsage::kNormal)
                    values[2] = -1;
                else if (e.usage == DeclUsage::kColor)
                    values[0] = 0xffffffffu;
                else if (e.usage == DeclUsage::kBlendWeight)
                    values[0] = 1;
                PutElement(mDiag, vertex.data(), e, values, where);
            }
            vertices.insert(vertices.end(), vertex.begin(), vertex.end());
        }
        vertexCount += 4;
        // Corners run bottom left, top left, top right, bottom right, and the two triangles share
        // the diagonal from 0 to 2. A base of 4 gives 4 5 6 and 6 7 4.
        for (uint16_t i : {0, 1, 2, 2, 3, 0})
            indices.push_back(uint16_t(base + i));
    }

    // Stores one value per vertex for each key time. Each key's values go to values2 or values3,
    // and keyValues gets one range per key. An early return can leave values behind without a
    // channel, but by then the build has failed.
    void Channel(const cXmlNode& node, const cLayout& layout, const cGSceneItemRecord& item, uint32_t vertexCount,
                 const std::string& where)
    {
        const std::string cw = where + " channel";
        const std::string usage = Attr(node, "usage", "texcoord");
        cGSceneChannelRecord ch;
        if (usage == "texcoord") {
            ch.kind = kGSceneChannelTexCoord;
            ch.usage = uint8_t(DeclUsage::kTexCoord);
        } else if (usage == "position") {
            ch.kind = kGSceneChannelPosition;
            ch.usage = uint8_t(DeclUsage::kPosition);
        } else {
            mDiag.Fail(cw, "usage '" + usage + "' is neither texcoord nor position");
            return;
        }
        ch.usageIndex = uint16_t(UnsignedAttr(mDiag, node, "index", 0, cw));
        // A channel may only drive an element that the item's vertices really have, matched by
        // usage and index.
        if (!layout.Find(DeclUsage(ch.usage), ch.usageIndex)) {
            mDiag.Fail(cw, "the item's layout has no such element");
            return;
        }
        const std::vector<const cXmlNode*> keys = Children(node, "key");
        // Only the first key's position is set on the channel below, so the key count has to
        // follow from the item's key times.
        if (keys.size() != item.keys.Size()) {
            mDiag.Fail(cw, "needs one <key> per key time");
            return;
        }
        ch.firstKey = uint32_t(mOut.keyValues.size());
        const size_t width = ch.kind == kGSceneChannelTexCoord ? 2 : 3;
        for (const cXmlNode* k : keys) {
            const std::vector<float> values = Floats(mDiag, k->text.str(), cw + " key", width);
            // For 4 vertices a texcoord key needs 8 numbers and a position key 12. Quad vertices
            // count too. Passing this test also keeps the grouped reads below inside the list.
            if (values.size() != width * vertexCount) {
                mDiag.Fail(cw, "a key needs one value per vertex");
                return;
            }
            if (width == 2) {
                const size_t first = mOut.values2.size();
                for (size_t i = 0; i < values.size(); i += 2)
                    mOut.values2.push_back({values[i], values[i + 1]});
                mOut.keyValues.push_back(Append(first, mOut.values2.size()));
            } else {
                const size_t first = mOut.values3.size();
                for (size_t i = 0; i < values.size(); i += 3)
                    mOut.values3.push_back({values[i], values[i + 1], values[i + 2]});
                mOut.keyValues.push_back(Append(first, mOut.values3.size()));
            }
        }
        mOut.channels.push_back(ch);
    }

    // The returned range counts vectors, not numbers: six floats give a range of size 2. Empty
    // text gives an empty range.
    cGSceneRange Values3(const std::string& text, const std::string& where)
    {
        const std::vector<float> v = Floats(mDiag, text, where, 3);
        const size_t first = mOut.values3.size();
        // A partial group has failed the build: none of the list is taken.
        if (v.size() % 3 == 0)
            for (size_t i = 0; i < v.size(); i += 3)
                mOut.values3.push_back({v[i], v[i + 1], v[i + 2]});
        return Append(first, mOut.values3.size());
    }

    cGSceneRange Values4(const std::string& text, const std::string& where)
    {
        const std::vector<float> v = Floats(mDiag, text, where, 4);
        const size_t first = mOut.values4.size();
        if (v.size() % 4 == 0)
            for (size_t i = 0; i < v.size(); i += 4)
                mOut.values4.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
        return Append(first, mOut.values4.size());
    }

    // Walks the bone tree twice. The depth-first walk assigns ids and collects the named bones;
    // the breadth-first walk then writes the bone records, looking up what the first one found.
    // Tracks come last and are checked against keyCount.
    cGSceneSkinRecord Skin(const cXmlNode& skin, uint32_t keyCount, const std::string& where)
    {
        const std::string sw = where + " skin";
        cGSceneSkinRecord record;
        // Skin bones: the named bones, in document order.
        std::map<const cXmlNode*, uint32_t> skinIndex;
        record.skinBones.first = uint32_t(mOut.skinBones.size());
        // A bone without an id gets one more than the bone visited before it: ids of none, 10,
        // none become 1, 10, 11.
        uint32_t nextId = 1;
        std::map<const cXmlNode*, uint32_t> ids;
        std::vector<const cXmlNode*> stack;
        // Pushed last to first, so the first root is popped first and the walk follows document
        // order. The children below are reversed for the same reason.
        for (auto roots = Children(skin, "bone"); !roots.empty(); roots.pop_back())
            stack.push_back(roots.back());
        while (!stack.empty()) {
            const cXmlNode* bone = stack.back();
            stack.pop_back();
            ids[bone] = UnsignedAttr(mDiag, *bone, "id", nextId, sw + " bone");
            nextId = ids[bone] + 1;
            if (HasAttr(*bone, "name")) {
                cGSceneSkinBoneRecord sb;
                sb.nameIndex = Name(Attr(*bone, "name"));
                if (HasAttr(*bone, "offset")) {
                    const std::vector<float> m = Floats(mDiag, Attr(*bone, "offset"), sw + " offset");
                    if (m.size() != 16)
                        mDiag.Fail(sw, "an offset matrix takes sixteen numbers");
                    else
                        std::memcpy(sb.offset.m, m.data(), 64);
                }
                // Counted from this skin's first entry, not from the start of the shared array, so
                // every skin begins again at 0.
                skinIndex[bone] = uint32_t(mOut.skinBones.size()) - record.skinBones.first;
                mOut.skinBones.push_back(sb);
            }
            std::vector<const cXmlNode*> children = Children(*bone, "bone");
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
        }
        record.skinBones.end = uint32_t(mOut.skinBones.size());

        // Bones breadth first, so every bone's children are consecutive.
        std::deque<std::pair<const cXmlNode*, uint32_t>> queue;
        const std::vector<const cXmlNode*> roots = Children(skin, "bone");
        record.rootBones.first = uint32_t(mOut.bones.size());
        // Each bone's slot is reserved when it is queued and filled when it is taken out. With
        // roots A and B, children C and D of A, and E of B, the slots are A 0, B 1, C 2, D 3, E 4.
        for (const cXmlNode* r : roots) {
            queue.push_back({r, uint32_t(mOut.bones.size())});
            mOut.bones.emplace_back();
        }
        record.rootBones.end = uint32_t(mOut.bones.size());
        while (!queue.empty()) {
            auto [node, index] = queue.front();
            queue.pop_front();
            // Built as a local and stored by index at the end, because adding the children below
            // can move the vector and would break a reference into it.
            cGSceneBoneRecord b;
            b.boneId = ids[node];
            auto si = skinIndex.find(node);
            // All bits set marks a bone without a name, which has no skin bone entry.
            b.skinIndex = si == skinIndex.end() ? 0xffffffffu : si->second;
            // The defaults make an identity transform: unit scale, no rotation, no shift.
            const std::vector<float> s = Floats(mDiag, Attr(*node, "scale", "1 1 1"), sw + " scale");
            const std::vector<float> r = Floats(mDiag, Attr(*node, "rotation", "0 0 0 1"), sw + " rotation");
            const std::vector<float> t = Floats(mDiag, Attr(*node, "translation", "0 0 0"), sw + " translation");
            if (s.size() != 3 || r.size() != 4 || t.size() != 3) {
                mDiag.Fail(sw, "a bone's scale, rotation and translation take 3, 4 and 3 numbers");
                return record;
            }
            b.bindScale = {s[0], s[1], s[2]};
            b.bindRotation = {r[0], r[1], r[2], r[3]};
            b.bindTranslation = {t[0], t[1], t[2]};
            // Nothing else adds bones during this loop, so the children form one unbroken run,
            // empty for a leaf.
            b.children.first = uint32_t(mOut.bones.size());
            for (const cXmlNode* c : Children(*node, "bone")) {
                queue.push_back({c, uint32_t(mOut.bones.size())});
                mOut.bones.emplace_back();
            }
            b.children.end = uint32_t(mOut.bones.size());
            mOut.bones[index] = b;
        }

        record.tracks.first = uint32_t(mOut.boneTracks.size());
        for (const cXmlNode* t : Children(skin, "track")) {
            cGSceneBoneTrackRecord track;
            // Holds the id from the text, the same kind of number as boneId, and not a slot in
            // mOut.bones.
            track.boneId = UnsignedAttr(mDiag, *t, "bone", 0, sw + " track");
            track.scales = Values3(Attr(*t, "scales"), sw + " track scales");
            track.rotations = Values4(Attr(*t, "rotations"), sw + " track rotations");
            track.translations = Values3(Attr(*t, "translations"), sw + " track translations");
            // A part left out gives an empty range and is accepted; a part that is present must
            // match the key times, so 5 times need 5 scales or none.
            for (const cGSceneRange* range : {&track.scales, &track.rotations, &track.translations})
                if (!range->IsEmpty() && range->Size() != keyCount)
                    mDiag.Fail(sw, "a track needs one value per key time");
            mOut.boneTracks.push_back(track);
        }
        record.tracks.end = uint32_t(mOut.boneTracks.size());
        return record;
    }

    // Unlike a bone track, which uses attributes, a motion keeps each value list in a child
    // element.
    void Motion(const cXmlNode& node)
    {
        const std::string name = Attr(node, "name");
        const std::string where = "motion '" + name + "'";
        if (name.empty())
            mDiag.Fail("motion", "a motion without a name");
        cGSceneMotionRecord m;
        m.nameIndex = Name(name);
        m.keys = KeyTimes(node, where);
        // A missing child reads as empty text, which Values3 and Values4 turn into an empty range.
        auto text = [&](const char* child) {
            const cXmlNode* c = Child(node, child);
            return c ? c->text.str() : std::string();
        };
        m.scales = Values3(text("scale"), where + " scale");
        m.rotations = Values4(text("rotation"), where + " rotation");
        m.translations = Values3(text("translation"), where + " translation");
        m.colors = Values4(text("color"), where + " color");
        m.clips = Clips(node, where);
        mOut.motions.push_back(m);
    }

    // The vertices join values3, the array that channels, tracks and motions also use, so only the
    // stored range tells them apart. Collision indices have their own array and never enter the
    // items' index buffer.
    void Collision(const cXmlNode& node)
    {
        const std::string name = Attr(node, "name");
        const std::string where = "collision '" + name + "'";
        if (name.empty())
            mDiag.Fail("collision", "a collision item without a name");
        cGSceneCollisionRecord c;
        c.nameIndex = Name(name);
        const std::string kind = Attr(node, "kind", "box");
        if (kind == "box")
            c.kind = kGSceneCollisionBox;
        else if (kind == "triangles")
            c.kind = kGSceneCollisionTriangles;
        else if (kind == "indexed")
            c.kind = kGSceneCollisionIndexed;
        else
            mDiag.Fail(where, "kind '" + kind + "' is not box, triangles or indexed");
        const cXmlNode* v = Child(node, "vertices");
        c.vertices = Values3(v ? v->text.str() : std::string(), where + " vertices");
        const size_t firstIndex = mOut.collisionIndices.size();
        if (const cXmlNode* ix = Child(node, "indices"))
            for (const std::string& t : Tokens(ix->text.str())) {
                const uint32_t i = Unsigned(mDiag, t, where + " indices");
                if (i > 0xffff)
                    mDiag.Fail(where, "an index beyond 16 bits");
                mOut.collisionIndices.push_back(uint16_t(i));
            }
        c.indices = Append(firstIndex, mOut.collisionIndices.size());
        if (HasAttr(node, "box")) {
            const std::vector<float> box = Floats(mDiag, Attr(node, "box"), where + " box");
            if (box.size() != 6)
                mDiag.Fail(where, "a box takes six numbers");
            else
                std::copy(box.begin(), box.end(), c.box);
        } else if (!c.vertices.IsEmpty()) {
            // Runs over just the vertices added above. Without a box attribute or vertices, the
            // record keeps its initial box.
            cBoundingBox bounds;
            for (uint32_t i = c.vertices.first; i < c.vertices.end; ++i)
                bounds.AddPoint(mOut.values3[i]);
            const float box[6] = {bounds.min.x, bounds.min.y, bounds.min.z, bounds.max.x, bounds.max.y, bounds.max.z};
            std::copy(box, box + 6, c.box);
        }
        mOut.collisions.push_back(c);
    }

    cDiag mDiag;
    cGSceneFileData& mOut;
    std::map<std::string, uint32_t> mNames;
    // Texture name to the position of its first entry in mOut.textures.
    std::map<std::string, uint32_t> mTextures;
    std::map<std::tuple<std::string, uint32_t, std::string>, uint32_t> mBuffers;
    // Indices of all items so far, in item order; Build copies them to the output once the items
    // are done.
    std::vector<uint16_t> mIndices;
};

} // namespace

// Clears the output before the build, because the builder needs it empty, and again after a
// failure, so no half-built tables are left. The error pointer may be null and is not written on
// success.
bool BuildGSceneFromXml(const cXmlNode& root, cGSceneFileData& out, std::string* error)
{
    out = cGSceneFileData();
    cBuilder builder(out);
    builder.Build(root);
    if (!builder.Error().empty()) {
        if (error)
            *error = builder.Error();
        out = cGSceneFileData();
        return false;
    }
    return true;
}

// The document has to live until the build returns, since the builder reads its nodes directly. If
// the text does not parse, this returns before out is touched, so out keeps its former contents; a
// failed build clears it.
bool BuildGSceneFromXmlText(const std::string& text, cGSceneFileData& out, std::string* error)
{
    cXmlDocument document;
    if (!ParseDescriptionText(text, document, error))
        return false;
    return BuildGSceneFromXml(document.root, out, error);
}
