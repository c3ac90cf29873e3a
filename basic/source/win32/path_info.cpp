/*
 * Cuts a path at the last separator and at the last dot behind it, and leaves the parts in public
 * fields. The constructors differ only in the separator and in an optional replacement, which is
 * done on fullPath itself before the split.
 */
#include "basic/source/win32/path_info.h"

#include "basic/source/win32/text_helpers.h"

cPathInfo::cPathInfo(const std::string& path) : fullPath(path)
{
    Split("\\");
}

cPathInfo::cPathInfo(const std::string& path, const std::string& separator) : fullPath(path)
{
    Split(separator);
}

cPathInfo::cPathInfo(const std::string& path, const std::string& separator, const std::string& replaced)
    : fullPath(path)
{
    ReplaceAllText(fullPath, replaced, separator);
    Split(separator);
}

void cPathInfo::Split(const std::string& separator)
{
    size_t nameStart = 0;
    const size_t cut = separator.empty() ? std::string::npos : fullPath.rfind(separator);
    if (cut != std::string::npos) {
        folder = fullPath.substr(0, cut);
        nameStart = cut + separator.size();
    }
    const std::string rest = fullPath.substr(nameStart);
    // Searched behind the separator only: in "a.b\c" the dot belongs to the folder, the name is
    // "c" and the extension stays empty.
    const size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        name = rest;
        return;
    }
    name = rest.substr(0, dot);
    extension = rest.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
}

std::string cPathInfo::FileName() const
{
    return extension.empty() ? name : name + "." + extension;
}
