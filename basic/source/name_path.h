#pragma once

#include "basic/source/name_table.h"

#include <string>
#include <string_view>

// A backslash path as the id of its first element and the rest as text.
class cNamePath {
public:
    cNamePath() = default;
    explicit cNamePath(std::string_view text) { Set(text); }

    // Splits at the first backslash.
    void Set(std::string_view text);

    cNameId head;
    std::string tail;
};

// A resource name and an item name, written "resource.item" and split at the
// first dot; a missing item is the default name.
class cQualifiedName {
public:
    cQualifiedName() = default;
    cQualifiedName(cNameId resourceName, cNameId itemName) : resource(resourceName), item(itemName) {}
    explicit cQualifiedName(std::string_view text) { Parse(text); }

    void Parse(std::string_view text);
    std::string ToString() const;

    friend bool operator==(const cQualifiedName&, const cQualifiedName&) = default;

    cNameId resource;
    cNameId item;
};

// A text key "section\group\key", split at the last two backslashes; missing
// parts are the default name.
class cTextKey {
public:
    cTextKey() = default;
    cTextKey(cNameId sectionName, cNameId groupName, cNameId keyName)
        : section(sectionName), group(groupName), key(keyName)
    {}
    explicit cTextKey(std::string_view text) { Parse(text); }

    void Parse(std::string_view text);
    std::string ToString() const;

    friend bool operator==(const cTextKey&, const cTextKey&) = default;

    cNameId section;
    cNameId group;
    cNameId key;
};
