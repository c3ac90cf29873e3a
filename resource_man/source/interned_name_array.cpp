#include "resource_man/source/interned_name_array.h"

#include "basic/source/string_vector.h"
#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/binary_io.h"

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
    uint32_t length = 0;
    if (!ReadU32(in, length) || length > BytesLeft(in))
        return cNameId();
    std::string text(length, '\0');
    if (length && in.Read(text.data(), length) != length)
        return cNameId();
    return cNameId(text);
}
