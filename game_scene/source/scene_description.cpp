/*
 * Converts scene descriptions between XML elements and a tree of records. Reading descends from
 * the top element, whose own attributes are not looked at, and sorts an object's attributes into
 * fixed fields, resource references and free properties; "animation" children become clip settings
 * instead of objects. Writing goes the other way and leaves out values equal to the defaults, so
 * both directions must agree on those defaults and on short forms such as "*". Nesting is bounded
 * on reading, and one object too deep discards the whole tree.
 */
#include "game_scene/source/scene_description.h"

#include "basic/source/name_path.h"
#include "basic/source/number_convert.h"
#include "basic/source/property_kinds.h"
#include "basic/source/win32/log.h"
#include "basic/source/xml/xml_node.h"
#include "game_scene/source/scene_flat_form.h"

#include <cstring>

namespace {

const cNameId& AttrLocal()
{
    static const cNameId id("local");
    return id;
}
const cNameId& AttrColor()
{
    static const cNameId id("color");
    return id;
}
const cNameId& AttrMarker()
{
    static const cNameId id("marker");
    return id;
}
const cNameId& AttrVisible()
{
    static const cNameId id("visible");
    return id;
}
const cNameId& AttrEnabled()
{
    static const cNameId id("enabled");
    return id;
}
const cNameId& AttrCollision()
{
    static const cNameId id("collision");
    return id;
}
const cNameId& AttrMotion()
{
    static const cNameId id("motion");
    return id;
}
const cNameId& AttrSpeed()
{
    static const cNameId id("speed");
    return id;
}
const cNameId& AttrLoop()
{
    static const cNameId id("loop");
    return id;
}
const cNameId& ElementAnimation()
{
    static const cNameId id("animation");
    return id;
}
const cNameId& MarkerSame()
{
    static const cNameId id("*");
    return id;
}

bool IsReferenceAttribute(cNameId name)
{
    // The values of these attributes name resources and are split into resource and item; an
    // attribute missing here and in the reader's other branches is kept as plain property text.
    return name == kNameModel || name == AttrCollision() || name == AttrMotion();
}

void SetFlag(uint32_t& flags, uint32_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

void ReadAnimation(const cXmlNode& element, cSceneDescription& record)
{
    const cXmlNode* name = element.FindAttribute(kNameName);
    const cNameId clip = name ? cNameId(name->text) : cNameId();
    // Speed and loop go into separate lists, tied together by the clip name alone. An absent or
    // empty attribute adds no entry, which differs from an entry of 0 or false; an element without
    // a name gives entries with a default id.
    if (const cXmlNode* speed = element.FindAttribute(AttrSpeed()); speed && !speed->text.empty())
        record.durations.push_back({clip, NarrowToFloat(ParseLeadingDouble(speed->text.c_str()))});
    if (const cXmlNode* loop = element.FindAttribute(AttrLoop()); loop && !loop->text.empty())
        record.loops.push_back({clip, ParseBool(loop->text)});
}

// The "local" attribute's count; fewer leave the rest as they were, more
// are ignored.
constexpr uint32_t kLocalNumbers = 12;

uint32_t CountWords(const std::string& text)
{
    uint32_t count = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // Counts at the first character of a word: "1 0  0" gives 3. Commas do not separate, so
        // "1,0,0" counts as 1.
        count += !space && !inWord;
        inWord = !space;
    }
    return count;
}

bool HasName(cNameId id)
{
    // An id can be valid and still hold an empty string; both cases count as unnamed and are not
    // written out.
    return id.IsValid() && !id.GetString().empty();
}

std::string SourceText(cNameId source)
{
    return HasName(source) ? source.GetString() : std::string("(unnamed)");
}

std::string FormatFloat(float value)
{
    std::string text;
    // "%g" keeps six significant digits, so 1.234567 is written as 1.23457 and a duration may
    // change slightly over a write and a read.
    FormatToBuffer(text, "%g", static_cast<double>(value));
    return text;
}

void AddAttribute(cXmlNode& element, cNameId name, const std::string& text)
{
    element.AddAttribute(name)->text = text;
}

} // namespace

void ParseMatrixText(const std::string& text, cMatrix& matrix)
{
    cMatrixData data;
    // The present values are loaded first, so numbers missing from the text leave their elements
    // as they were.
    std::memcpy(data.m, matrix.Data(), sizeof data.m);
    property_detail::cMatrixTraits::Parse(text, data);
    std::memcpy(matrix.Data(), data.m, sizeof data.m);
}

void LogSceneSlip(cNameId source, cNameId object, const std::string& what)
{
    const std::string objectText = object.IsValid() ? object.GetString() : std::string();
    CF_LOG_ERROR("Scene %s, object '%s': %s\n", SourceText(source).c_str(), objectText.c_str(), what.c_str());
}

bool ReadSceneDescriptionXml(const cXmlNode& element, cSceneDescription& root, cNameId source)
{
    // Old content is dropped before reading, and again on refusal, so the caller gets either the
    // full tree or an empty root that still carries its source.
    root = cSceneDescription();
    root.source = source;
    for (const cXmlNode* child = element.firstChild; child; child = child->next) {
        if (!ReadObjectDescription(*child, root, source, 1)) {
            CF_LOG_ERROR("Scene %s refused: scene nested too deeply\n", SourceText(source).c_str());
            root = cSceneDescription();
            root.source = source;
            return false;
        }
    }
    return true;
}

bool ReadObjectDescription(const cXmlNode& element, cSceneDescription& parent, cNameId source, uint32_t depth)
{
    // The same bound as the binary form: the reader recurses per level.
    if (depth > kMaxSceneDepth)
        return false;
    parent.children.emplace_back();
    // This reference stays valid during the recursion below, because deeper levels append to
    // record.children and not to parent.children. On failure the partly filled record stays in the
    // parent, and the caller has to discard it.
    cSceneDescription& record = parent.children.back();
    record.type = element.name;
    // Starts at the full count, so an object without a "local" attribute is not reported.
    uint32_t localNumbers = kLocalNumbers;
    for (const cXmlNode* a = element.firstAttribute; a; a = a->next) {
        if (a->name == kNameName) {
            record.name = cNameId(a->text);
        } else if (a->name == AttrLocal()) {
            ParseMatrixText(a->text.str(), record.matrix);
            localNumbers = CountWords(a->text.str());
        } else if (a->name == AttrColor()) {
            property_detail::cColorTraits::Parse(a->text.str(), record.color);
        } else if (a->name == AttrMarker()) {
            record.marker = cNameId(a->text);
        } else if (a->name == AttrVisible()) {
            SetFlag(record.flags, cSceneDescription::kVisible, ParseBool(a->text));
        } else if (a->name == AttrEnabled()) {
            SetFlag(record.flags, cSceneDescription::kEnabled, ParseBool(a->text));
        } else if (IsReferenceAttribute(a->name)) {
            const cQualifiedName target(a->text);
            record.references.push_back({a->name, target.resource, target.item});
        } else {
            // Unknown attributes are not errors. A misspelled "visible" ends up here as a property
            // and leaves the flag untouched.
            record.properties.push_back({a->name, a->text.str()});
        }
    }
    // Resolved after the loop because "marker" may stand before "name" in the element; inside the
    // loop the name could still be empty.
    if (record.marker == MarkerSame())
        record.marker = record.name;
    // Reported after the loop too, so the log can give the object's name. For "1 0 0" the message
    // says 3 numbers, not 12. A wrong count is logged but does not stop the read.
    if (localNumbers != kLocalNumbers) {
        std::string what;
        FormatToBuffer(what, "\"local\" has %u numbers, not %u; %s", localNumbers, kLocalNumbers,
                       localNumbers < kLocalNumbers ? "the missing ones keep their defaults"
                                                    : "the extra ones are ignored");
        LogSceneSlip(source, record.name, what);
    }
    for (const cXmlNode* child = element.firstChild; child; child = child->next) {
        if (child->name == ElementAnimation())
            ReadAnimation(*child, record);
        else if (!ReadObjectDescription(*child, record, source, depth + 1))
            return false;
    }
    return true;
}

void WriteSceneDescriptionXml(cXmlNode& element, const cSceneDescription& root)
{
    for (const cSceneDescription& child : root.children)
        WriteObjectDescription(element, child);
}

void WriteObjectDescription(cXmlNode& parent, const cSceneDescription& d)
{
    cXmlNode& element = *parent.AddChild(d.type);
    if (HasName(d.name))
        AddAttribute(element, kNameName, d.name.GetString());
    // The reverse of the reader's rule: a marker equal to the name is shortened to "*", which is
    // read back as the name.
    if (HasName(d.marker))
        AddAttribute(element, AttrMarker(), d.marker == d.name ? std::string("*") : d.marker.GetString());
    // From here to the flags, a value is written when it differs from identity, opaque white,
    // visible or enabled. The reader leaves absent attributes untouched, so a fresh record must
    // start with those same values.
    if (!(d.matrix == cMatrix::Identity()))
        AddAttribute(element, AttrLocal(), MatrixToString(d.matrix.Data()));
    if (!(d.color == cColor{1.0f, 1.0f, 1.0f, 1.0f})) {
        std::string text;
        property_detail::cColorTraits::Format(d.color, text);
        AddAttribute(element, AttrColor(), text);
    }
    if (!(d.flags & cSceneDescription::kVisible))
        AddAttribute(element, AttrVisible(), "false");
    if (!(d.flags & cSceneDescription::kEnabled))
        AddAttribute(element, AttrEnabled(), "false");
    // A reference to the default item is written as the bare resource name, others in the
    // qualified form that the reader splits again.
    for (const cSceneReference& r : d.references) {
        const std::string text =
            r.item == kNameDefault ? r.resource.GetString() : cQualifiedName(r.resource, r.item).ToString();
        AddAttribute(element, r.property, text);
    }
    for (const cSceneProperty& p : d.properties)
        AddAttribute(element, p.name, p.text);

    // One "animation" element per clip: its duration with the loop flag of
    // the same clip, then the loop flags that have no duration.
    std::vector<bool> loopWritten(d.loops.size(), false);
    auto writeAnimation = [&](cNameId clip, const float* seconds, const bool* loop) {
        cXmlNode& animation = *element.AddChild(ElementAnimation());
        if (HasName(clip))
            AddAttribute(animation, kNameName, clip.GetString());
        if (seconds)
            AddAttribute(animation, AttrSpeed(), FormatFloat(*seconds));
        if (loop)
            AddAttribute(animation, AttrLoop(), *loop ? "true" : "false");
    };
    // A duration takes the first unused loop flag of its clip, so repeated clips pair up in order.
    // With durations for a and b and loop flags for b and c, this loop writes a with speed and b
    // with both; c follows below with its loop flag alone.
    for (const cSceneDuration& duration : d.durations) {
        const bool* loop = nullptr;
        for (size_t i = 0; i < d.loops.size(); ++i) {
            if (!loopWritten[i] && d.loops[i].clip == duration.clip) {
                loopWritten[i] = true;
                loop = &d.loops[i].loop;
                break;
            }
        }
        writeAnimation(duration.clip, &duration.seconds, loop);
    }
    // Without this pass, a clip that has a loop flag but no duration would be lost on writing.
    for (size_t i = 0; i < d.loops.size(); ++i)
        if (!loopWritten[i])
            writeAnimation(d.loops[i].clip, nullptr, &d.loops[i].loop);

    for (const cSceneDescription& child : d.children)
        WriteObjectDescription(element, child);
}
