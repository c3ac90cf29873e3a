#pragma once

#include <cctype>
#include <string>

// Byte-wise lower case, as resource names and extensions from files are
// interned.
inline std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
