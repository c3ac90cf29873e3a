/*
 * Stores interned names as their texts and interns them again on reading, so the stored form does
 * not depend on the ids of one run. The array functions go through a string vector; the single
 * name is read directly.
 */
#include "resource_man/source/interned_name_array.h"

#include "basic/source/string_vector.h"
#include "basic/source/win32/data_stream.h"
#include "basic/source/byte_reader.h"

#include <string>

void WriteInternedNameArray(cDataStream& out, const std::vector<cNameId>& names)
{
    std::vector<std::string> texts;
    texts.reserve(names.size());
    for (cNameId name : names)
        texts.push_back(name.GetString());
    WriteStringVector(out, texts);
}

bool ReadInternedNameArray(cDataStream& in, std::vector<cNameId>& names)
{
    names.clear();
    // All texts are read before the first is interned, so a failed read adds no names.
    std::vector<std::string> texts;
    if (!ReadStringVector(in, texts))
        return false;
    names.reserve(texts.size());
    for (const std::string& text : texts)
        names.push_back(cNameId(text));
    return true;
}

cNameId ReadInternedName(cDataStream& in)
{
    cByteReader r(in);
    const uint32_t length = r.U32();
    const uint8_t* text = r.Take(length);
    return text ? cNameId(std::string(reinterpret_cast<const char*>(text), length)) : cNameId();
}
