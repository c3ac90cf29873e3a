#pragma once

#include "resource_man/source/resource_kind.h"

#include <string>
#include <vector>

const cNameId& GetTextsTypeKey();

// One localised text, keyed by chapter, section and item.
struct cTextItem {
    cNameId chapter;
    cNameId section;
    cNameId item;
    std::u16string text;
};

// A text table ("texts"): written in XML inside a description file, stored
// in packs in a binary form:
//   interned-name array of every chapter, section and item name, each once;
//   wide-string array of every distinct text (u32 count, then per text a u32
//   length in UTF-16 units and the UTF-16LE bytes);
//   u32 entry count, entries of 16 bytes: i32 chapter, section and item
//   index into the names, i32 text index into the texts.
class cTextsResource final : public cResource {
public:
    using cResource::cResource;
    ~cTextsResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cTextsResource>::GetRegistry(); }

    // Reads the binary form. No accessor or no bytes: nothing changes.
    // Entries whose indices lie outside the names or texts are skipped;
    // counts and lengths are bounded by the bytes left.
    bool Load() override;
    // Reads the XML form: chapter > section > item elements.
    void LoadDescription(const cXmlNode& element) override;
    // Frees the items of a described table; a packed one keeps them until
    // the next load replaces them.
    bool Unload() override;
    // The binary form. A packed table is already in it: its bytes are
    // copied as they are, loaded or not.
    void Save(cDataStream& out) override;
    cNameId GetTypeKey() const override { return GetTextsTypeKey(); }

    const std::vector<cTextItem>& GetItems() const { return mItems; }

private:
    void WriteBinary(cDataStream& out) const;

    std::vector<cTextItem> mItems; // in load order
    cResourceKind<cTextsResource> mKind{this};
};

// u32 count, then per text a u32 length in UTF-16 units and 2 x length bytes
// of UTF-16LE.
void WriteWideStringArray(cDataStream& out, const std::vector<std::u16string>& texts);
// False, with an empty vector, when a count or length runs past the bytes
// left.
bool ReadWideStringArray(cDataStream& in, std::vector<std::u16string>& texts);
