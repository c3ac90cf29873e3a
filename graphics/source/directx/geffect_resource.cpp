/*
 * Turns a list of technique and shader name pairs into a cGEffect and writes the list back in
 * binary form. LoadDescription fills mPairs from XML, or Load fills it from the accessor's bytes,
 * and Load then builds the effect from it. Unload drops only the effect, so a later Load rebuilds
 * it from the kept pairs and reads the bytes again only if the list is empty.
 */
#include "graphics/source/directx/geffect_resource.h"

#include <algorithm>
#include <string>

#include "basic/source/string_vector.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_node.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/interned_name_array.h"
#include "resource_man/source/resource_manager.h"

const cNameId& GetGEffectTypeKey()
{
    return InternedTypeKey<"geffect">();
}

cGEffectResource::~cGEffectResource() = default;

namespace {

cNameId AttributeName(const cXmlNode& element, const char* attribute)
{
    const cXmlNode* found = element.FindAttribute(attribute);
    return found ? cNameId(found->text) : cNameId();
}

// Appends the pairs of the binary form; pairs whose indices lie outside the
// name array are dropped.
void ReadPairs(cDataStream& in, cNameId resource, std::vector<cEffectPair>& pairs)
{
    std::vector<cNameId> names;
    uint32_t count = 0;
    if (!ReadInternedNameArray(in, names) || !ReadU32(in, count)) {
        CF_LOG_INFO("geffect %s: the name array or the pair count is cut short\n", resource.GetString().c_str());
        return;
    }
    // Save writes a missing name as the empty text; turning it back into a default cNameId gives
    // the same value AttributeName returns for an absent attribute.
    for (cNameId& name : names)
        if (name.IsValid() && name.GetString().empty())
            name = cNameId();
    // A pair is two u32 values, 8 bytes, so 20 bytes left hold 2 pairs. Capping the count keeps
    // the loop within the data.
    const uint64_t fit = BytesLeft(in) / 8;
    if (count > fit) {
        CF_LOG_INFO("geffect %s: %u pairs claimed, %u present\n", resource.GetString().c_str(), count, unsigned(fit));
        count = static_cast<uint32_t>(fit);
    }
    uint32_t dropped = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t technique = 0, shader = 0;
        if (!ReadU32(in, technique) || !ReadU32(in, shader))
            break;
        if (technique >= names.size() || shader >= names.size()) {
            ++dropped;
            continue;
        }
        pairs.emplace_back(names[technique], names[shader]);
    }
    if (dropped)
        CF_LOG_INFO("geffect %s: %u pairs name no entry of the name array\n", resource.GetString().c_str(), dropped);
}

} // namespace

bool cGEffectResource::Load()
{
    if (mPairs.empty() && GetAccessor()) {
        cMemoryStream bytes;
        if (GetAccessor()->CopyTo(bytes))
            ReadPairs(bytes, GetName(), mPairs);
    }
    // Reached even when the copy failed or gave no pairs; the effect then has no techniques and
    // nothing selected.
    mEffect = std::make_unique<cGEffect>(mPairs);
    return true;
}

// Appends without clearing, so pairs from an earlier call stay in front.
void cGEffectResource::LoadDescription(const cXmlNode& element)
{
    for (const cXmlNode* child = element.firstChild; child; child = child->next)
        mPairs.emplace_back(AttributeName(*child, "tech"), AttributeName(*child, "shader"));
}

bool cGEffectResource::Unload()
{
    mEffect.reset();
    return true;
}

void cGEffectResource::Save(cDataStream& out)
{
    std::vector<std::string> texts;
    // Gives each distinct text one position, adding it on first use: the pairs (a, b) and (c, b)
    // give the texts a, b, c and the indices 0, 1, 2, 1.
    auto indexOf = [&texts](cNameId name) -> uint32_t {
        // A missing name is written as the empty name.
        const std::string text = name.IsValid() ? name.GetString() : std::string();
        auto it = std::find(texts.begin(), texts.end(), text);
        if (it != texts.end())
            return static_cast<uint32_t>(it - texts.begin());
        texts.push_back(text);
        return static_cast<uint32_t>(texts.size() - 1);
    };
    // The indices are gathered first because the name array precedes them in the stream and is
    // complete only after the last pair.
    std::vector<uint32_t> indices;
    indices.reserve(mPairs.size() * 2);
    for (const cEffectPair& pair : mPairs) {
        indices.push_back(indexOf(pair.first));
        indices.push_back(indexOf(pair.second));
    }
    WriteStringVector(out, texts);
    WriteU32(out, static_cast<uint32_t>(mPairs.size()));
    for (uint32_t index : indices)
        WriteU32(out, index);
}

void RegisterGEffectKind()
{
    cResourceManager::GetInstance()->RegisterCreator(GetGEffectTypeKey(), &CreateResource<cGEffectResource>);
}
