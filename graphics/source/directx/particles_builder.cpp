/*
 * Turns a parsed XML tree into particle-effect descriptions by walking effects, emitters and
 * layers depth first. Each helper reports bad values to one shared cDiag instead of returning an
 * error, so the walk goes on with defaults and the outcome is decided once, at the end. There a
 * failure empties the output, so a caller gets the whole description or nothing. The text entry
 * point only parses and then hands the document's root to the node entry point.
 */
#include "graphics/source/directx/particles_builder.h"

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "graphics/source/directx/content_description.h"

using namespace content;

namespace {

// Reads an "x y z" attribute. An absent one is read from the text "0 0 0" and so passes the size
// test as the zero vector, while "1 2" gives two numbers, records a failure and returns a default
// vector that the failed build later discards.
cVector3 Vec3Attr(cDiag& diag, const cXmlNode& node, const char* name, const std::string& where)
{
    const std::vector<float> v = Floats(diag, Attr(node, name, "0 0 0"), where + " " + name);
    if (v.size() != 3) {
        diag.Fail(where, std::string(name) + " takes three numbers");
        return {};
    }
    return {v[0], v[1], v[2]};
}

// Gathers the layer's child elements of one name in document order. A layer without such elements
// gets an empty list, which is no failure, and sorting is left to the end of Layer.
std::vector<cParticleRangeKey> RangeKeys(cDiag& diag, const cXmlNode& layer, const char* name, const std::string& where)
{
    std::vector<cParticleRangeKey> keys;
    for (const cXmlNode* k : Children(layer, name)) {
        cParticleRangeKey key;
        key.sample = UnsignedAttr(diag, *k, "sample", 0, where);
        key.min = FloatAttr(diag, *k, "min", 0, where);
        // The maximum falls back to the minimum just read, so min must be filled first. A key with
        // only min="2" becomes the fixed range 2 to 2.
        key.max = FloatAttr(diag, *k, "max", key.min, where);
        keys.push_back(key);
    }
    return keys;
}

cParticleLayerDesc Layer(cDiag& diag, const cXmlNode& node, const std::string& where)
{
    cParticleLayerDesc l;
    l.samples = UnsignedAttr(diag, node, "samples", 10, where);
    // The upper bound is the one the file reader enforces, so a layer built here is not refused
    // for its sample count when it is read back. Zero is an error here, although the reader
    // accepts it as 1.
    if (l.samples == 0 || l.samples > kMaxParticleSamples)
        diag.Fail(where, "samples must lie between 1 and " + std::to_string(kMaxParticleSamples));
    l.duration = FloatAttr(diag, node, "duration", 1, where);
    if (l.duration < 0)
        diag.Fail(where, "a negative duration");
    l.loop = BoolAttr(node, "loop");
    l.sharedRandom = BoolAttr(node, "shared_random");
    l.blend = UnsignedAttr(diag, node, "blend", kParticleBlendAdditive, where);
    if (l.blend > 4)
        diag.Fail(where, "blend modes are 0 to 4");
    const std::vector<float> life = Floats(diag, Attr(node, "life", "1 1"), where + " life");
    // The size is tested first because the other two conditions index the list. On a failure both
    // lifetimes keep their default of 0.
    if (life.size() != 2 || life[0] < 0 || life[1] < life[0])
        diag.Fail(where, "life takes a minimum and a maximum, 0 <= min <= max");
    else
        l.lifeMin = life[0], l.lifeMax = life[1];
    const std::vector<float> rect = Floats(diag, Attr(node, "rect", "0 0 1 1"), where + " rect");
    if (rect.size() != 4)
        diag.Fail(where, "rect takes four numbers");
    else
        l.uA = rect[0], l.vA = rect[1], l.uB = rect[2], l.vB = rect[3];
    // Without the attribute the name stays default constructed. The same holds for the effect name
    // below.
    if (HasAttr(node, "texture"))
        l.texture = cNameId(Attr(node, "texture"));
    if (HasAttr(node, "effect"))
        l.effect = cNameId(Attr(node, "effect"));

    for (const cXmlNode* k : Children(node, "emission")) {
        cParticleCountKey key;
        key.sample = UnsignedAttr(diag, *k, "sample", 0, where);
        key.minCount = UnsignedAttr(diag, *k, "min", 0, where);
        // As with range keys, a lone min="3" means exactly 3 particles, because the maximum takes
        // the minimum as its default.
        key.maxCount = UnsignedAttr(diag, *k, "max", key.minCount, where);
        if (key.maxCount < key.minCount)
            diag.Fail(where, "an emission key's maximum is below its minimum");
        l.emission.push_back(key);
    }
    l.velocityX = RangeKeys(diag, node, "velocity_x", where);
    l.velocityY = RangeKeys(diag, node, "velocity_y", where);
    l.velocityZ = RangeKeys(diag, node, "velocity_z", where);
    l.size = RangeKeys(diag, node, "size", where);
    l.spin = RangeKeys(diag, node, "spin", where);
    for (const cXmlNode* k : Children(node, "alpha")) {
        cParticleAlphaKey key;
        key.sample = UnsignedAttr(diag, *k, "sample", 0, where);
        key.alpha = FloatAttr(diag, *k, "value", 1, where);
        l.alpha.push_back(key);
    }
    for (const cXmlNode* k : Children(node, "color")) {
        cParticleColorKey key;
        key.sample = UnsignedAttr(diag, *k, "sample", 0, where);
        const std::vector<float> c = Floats(diag, Attr(*k, "value", "1 1 1 1"), where + " color");
        // Alpha is optional: "1 0.5 0" is stored with alpha 1. With any other length the key is
        // skipped, so the indexing below stays within the list.
        if (c.size() != 3 && c.size() != 4) {
            diag.Fail(where, "a colour takes three or four numbers");
            continue;
        }
        key.r = c[0], key.g = c[1], key.b = c[2], key.a = c.size() == 4 ? c[3] : 1.0f;
        l.color.push_back(key);
    }
    // This must follow the last push_back, since the elements may come in any order. Keys that
    // share a sample stay in document order.
    SortParticleKeys(l);
    return l;
}

} // namespace

bool BuildParticleEffectsFromXml(const cXmlNode& root, std::vector<cParticleEffectDesc>& out, std::string* error)
{
    out.clear();
    cDiag diag;
    // A wrong root does not stop the walk. The failure stays in the diagnostics and makes the
    // result false at the end.
    if (root.name != cNameId("particles"))
        diag.Fail("description", "the root element is not <particles>");
    for (const cXmlNode* e : Children(root, "effect")) {
        const std::string name = Attr(*e, "name");
        // The prefix grows with the nesting, so a message about a layer starts with "effect
        // 'sparks' emitter layer".
        const std::string where = "effect '" + name + "'";
        if (name.empty())
            diag.Fail("effect", "an effect without a name");
        cParticleEffectDesc effect;
        effect.name = cNameId(name);
        effect.playName = cNameId(Attr(*e, "play", name));
        effect.startDelay = FloatAttr(diag, *e, "delay", 0, where);
        for (const cXmlNode* em : Children(*e, "emitter")) {
            cParticleEmitterDesc emitter;
            const std::string ew = where + " emitter";
            emitter.shape = UnsignedAttr(diag, *em, "shape", kParticleShapePoint, ew);
            emitter.a = Vec3Attr(diag, *em, "a", ew);
            emitter.b = Vec3Attr(diag, *em, "b", ew);
            emitter.angleBound = FloatAttr(diag, *em, "angle", 0, ew);
            for (const cXmlNode* l : Children(*em, "layer"))
                emitter.layers.push_back(Layer(diag, *l, ew + " layer"));
            effect.emitters.push_back(std::move(emitter));
        }
        out.push_back(std::move(effect));
    }
    if (diag.Failed()) {
        if (error)
            *error = diag.Error();
        // The loop has already stored effects by now, including those with bad values, so they
        // have to be removed before returning false.
        out.clear();
        return false;
    }
    return true;
}

bool BuildParticleEffectsFromXmlText(const std::string& text, std::vector<cParticleEffectDesc>& out, std::string* error)
{
    cXmlDocument document;
    // Text that does not parse ends the call here, before `out` is touched.
    if (!ParseDescriptionText(text, document, error))
        return false;
    return BuildParticleEffectsFromXml(document.root, out, error);
}
