#pragma once
// A path split into full path, folder, name and lower-cased extension.

#include <string>
#include <vector>

class cPathInfo {
public:
    cPathInfo() = default;
    // Splits at the last backslash and the last dot of the name.
    explicit cPathInfo(const std::string& path);
    // The same with another separator text in place of the backslash.
    cPathInfo(const std::string& path, const std::string& separator);
    // First replaces every occurrence of replaced by the separator.
    cPathInfo(const std::string& path, const std::string& separator, const std::string& replaced);

    // name + "." + extension, or the name alone when there is no extension.
    std::string FileName() const;

    std::string fullPath;
    std::string folder;    // before the last separator; empty when none
    std::string name;      // between the last separator and the last dot
    std::string extension; // after the last dot, lower case; empty when none

private:
    void Split(const std::string& separator);
};

using cPathInfoList = std::vector<cPathInfo>;
