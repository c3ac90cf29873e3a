/*
 * Converts a text table between its XML description, the items in memory and the binary form. The
 * binary form holds each distinct name and text once, and the entries refer to them by index:
 * WriteBinary makes the indices through cIndexTable, and Load resolves them again. With an
 * accessor, Load takes the items from its bytes and Save leaves the work to the base class;
 * without one, LoadDescription fills the items and Save encodes them. Load and WriteBinary share
 * the order names, texts, count, entries, so they must change together.
 */
#include "resource_man/source/texts_resource.h"

#include "basic/source/string_util.h"
#include "basic/source/string_vector.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_node.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/interned_name_array.h"

#include "basic/source/win32/text_helpers.h"

#include <unordered_map>

namespace {

constexpr uint32_t kEntrySize = 16;

template <class Text>
class cIndexTable {
public:
    int32_t Add(const Text& text)
    {
        // The size before the push is the index the new text will get; a text already known keeps
        // its first one. Adding "a", "b", "a" returns 0, 1, 0.
        auto [it, added] = mIndex.emplace(text, int32_t(mTexts.size()));
        if (added)
            mTexts.push_back(text);
        return it->second;
    }
    const std::vector<Text>& GetTexts() const { return mTexts; }

private:
    std::vector<Text> mTexts;
    std::unordered_map<Text, int32_t> mIndex;
};

bool InRange(int32_t index, size_t count)
{
    return index >= 0 && size_t(index) < count;
}

} // namespace

const cNameId& GetTextsTypeKey()
{
    return InternedTypeKey<"texts">();
}

cTextsResource::~cTextsResource() = default;

bool cTextsResource::Load()
{
    cMemoryStream bytes;
    // Returning before the clear keeps items that LoadDescription put there, and having no bytes
    // still counts as loaded.
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return true;
    mItems.clear();
    std::vector<cNameId> names;
    std::vector<std::u16string> texts;
    uint32_t count = 0;
    if (!ReadInternedNameArray(bytes, names) || !ReadWideStringArray(bytes, texts) || !ReadU32(bytes, count)) {
        CF_LOG_ERROR("Text table %s is damaged; no texts loaded\n", GetName().GetString().c_str());
        return false;
    }
    // Only whole entries are read, whatever the stored count claims. A count of 5 with 40 bytes
    // left gives 2 present and 3 skipped, so the reserve below stays bounded by the data.
    const uint32_t present = uint32_t(BytesLeft(bytes) / kEntrySize);
    uint32_t skipped = count > present ? count - present : 0;
    count -= skipped;
    mItems.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char b[kEntrySize];
        bytes.Read(b, kEntrySize);
        const int32_t chapter = int32_t(GetU32(b)), section = int32_t(GetU32(b + 4));
        const int32_t item = int32_t(GetU32(b + 8)), text = int32_t(GetU32(b + 12));
        if (!InRange(chapter, names.size()) || !InRange(section, names.size()) || !InRange(item, names.size()) ||
            !InRange(text, texts.size())) {
            ++skipped;
            continue;
        }
        mItems.push_back(
            cTextItem{names[size_t(chapter)], names[size_t(section)], names[size_t(item)], texts[size_t(text)]});
    }
    if (skipped)
        CF_LOG_ERROR("Text table %s: %u damaged entries skipped\n", GetName().GetString().c_str(), skipped);
    return true;
}

void cTextsResource::LoadDescription(const cXmlNode& element)
{
    mItems.clear();
    for (const cXmlNode* chapter = element.firstChild; chapter; chapter = chapter->next) {
        if (chapter->name != kNameChapter)
            continue;
        const cNameId chapterName(GetXmlAttributeText(chapter, kNameName, "default"));
        for (const cXmlNode* section = chapter->firstChild; section; section = section->next) {
            if (section->name != kNameSection)
                continue;
            const cNameId sectionName(GetXmlAttributeText(section, kNameName, "default"));
            // Unlike chapters and sections, the children of a section are taken whatever their
            // element name. One without a text attribute gets the text "def".
            for (const cXmlNode* item = section->firstChild; item; item = item->next)
                mItems.push_back(cTextItem{chapterName, sectionName,
                                           cNameId(GetXmlAttributeText(item, kNameName, "default")),
                                           Utf8ToWide(GetXmlAttributeText(item, kNameText, "def"))});
        }
    }
}

bool cTextsResource::Unload()
{
    if (!GetAccessor())
        mItems.clear();
    return true;
}

void cTextsResource::Save(cDataStream& out)
{
    if (GetAccessor())
        cResource::Save(out);
    else
        WriteBinary(out);
}

void cTextsResource::WriteBinary(cDataStream& out) const
{
    cIndexTable<std::string> names;
    cIndexTable<std::u16string> texts;
    // Entries are collected in memory first: the name and text tables precede them in the output
    // but are complete only after the loop.
    std::vector<unsigned char> entries(mItems.size() * kEntrySize);
    unsigned char* entry = entries.data();
    for (const cTextItem& item : mItems) {
        PutU32(entry, uint32_t(names.Add(item.chapter.GetString())));
        PutU32(entry + 4, uint32_t(names.Add(item.section.GetString())));
        PutU32(entry + 8, uint32_t(names.Add(item.item.GetString())));
        PutU32(entry + 12, uint32_t(texts.Add(item.text)));
        entry += kEntrySize;
    }
    WriteStringVector(out, names.GetTexts());
    WriteWideStringArray(out, texts.GetTexts());
    WriteU32(out, uint32_t(mItems.size()));
    if (!entries.empty())
        out.Write(entries.data(), uint32_t(entries.size()));
}

void WriteWideStringArray(cDataStream& out, const std::vector<std::u16string>& texts)
{
    WriteU32(out, uint32_t(texts.size()));
    std::vector<unsigned char> bytes;
    for (const std::u16string& text : texts) {
        WriteU32(out, uint32_t(text.size()));
        // Two bytes per UTF-16 unit, low byte first, so the output does not depend on the
        // machine's byte order.
        bytes.resize(text.size() * 2);
        for (size_t i = 0; i < text.size(); ++i) {
            bytes[2 * i] = uint8_t(text[i]);
            bytes[2 * i + 1] = uint8_t(text[i] >> 8);
        }
        if (!bytes.empty())
            out.Write(bytes.data(), uint32_t(bytes.size()));
    }
}

bool ReadWideStringArray(cDataStream& in, std::vector<std::u16string>& texts)
{
    texts.clear();
    uint32_t count = 0;
    // Each text needs at least its 4-byte length, which bounds the count before the resize
    // allocates. The product is 64-bit because a count of 0x40000000 times 4 would wrap to 0 in 32
    // bits and pass.
    if (!ReadU32(in, count) || uint64_t(count) * 4 > BytesLeft(in))
        return false;
    texts.resize(count);
    std::vector<unsigned char> bytes;
    for (std::u16string& text : texts) {
        uint32_t length = 0;
        if (!ReadU32(in, length) || uint64_t(length) * 2 > BytesLeft(in)) {
            texts.clear();
            return false;
        }
        bytes.resize(size_t(length) * 2);
        // The check above keeps length * 2 within the bytes left; a short read still discards the
        // texts already decoded, so no partial list is returned.
        if (length && in.Read(bytes.data(), length * 2) != length * 2) {
            texts.clear();
            return false;
        }
        text.resize(length);
        for (uint32_t i = 0; i < length; ++i)
            text[i] = char16_t(GetU16(&bytes[2 * i]));
    }
    return true;
}
