/*
 * Splits backslash and dot notation into interned names and joins them again. Each parser assigns
 * all its fields, so an object can be parsed into again with nothing left over. In dotted names
 * and text keys a missing separator gives the default name, while an empty part beside a separator
 * interns the empty text.
 */
#include "basic/source/name_path.h"

void cNamePath::Set(std::string_view text)
{
    size_t slash = text.find('\\');
    if (slash == std::string_view::npos) {
        head = cNameId(text);
        tail.clear();
    } else {
        head = cNameId(text.substr(0, slash));
        tail = std::string(text.substr(slash + 1));
    }
}

void cQualifiedName::Parse(std::string_view text)
{
    size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        resource = cNameId(text);
        item = kNameDefault;
    } else {
        resource = cNameId(text.substr(0, dot));
        item = cNameId(text.substr(dot + 1));
    }
}

std::string cQualifiedName::ToString() const
{
    return resource.GetString() + "." + item.GetString();
}

void cTextKey::Parse(std::string_view text)
{
    size_t last = text.rfind('\\');
    if (last == std::string_view::npos) {
        key = cNameId(text);
        group = kNameDefault;
        section = kNameDefault;
        return;
    }
    key = cNameId(text.substr(last + 1));
    // A backslash at 0 is handled apart because last - 1 would wrap to npos and find it again.
    size_t before = last == 0 ? std::string_view::npos : text.rfind('\\', last - 1);
    if (before == std::string_view::npos) {
        group = cNameId(text.substr(0, last));
        section = kNameDefault;
    } else {
        // "a\b\c\d" has last 5 and before 3, giving group "c" and section "a\b".
        group = cNameId(text.substr(before + 1, last - before - 1));
        section = cNameId(text.substr(0, before));
    }
}

std::string cTextKey::ToString() const
{
    return section.GetString() + "\\" + group.GetString() + "\\" + key.GetString();
}
