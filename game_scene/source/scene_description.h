#pragma once

#include "basic/source/color.h"
#include "basic/source/name_table.h"
#include "graphics/source/directx/matrix.h"

#include <cstdint>
#include <string>
#include <vector>

class cXmlNode;

// A value of a resource-reference property: property name, resource name,
// item name.
struct cSceneReference {
    cNameId property;
    cNameId resource;
    cNameId item;
    friend bool operator==(const cSceneReference&, const cSceneReference&) = default;
};

struct cSceneDuration {
    cNameId clip;
    float seconds = 0.0f; // the clip's play time
    friend bool operator==(const cSceneDuration&, const cSceneDuration&) = default;
};

struct cSceneLoop {
    cNameId clip;
    bool loop = false;
    friend bool operator==(const cSceneLoop&, const cSceneLoop&) = default;
};

struct cSceneProperty {
    cNameId name;
    std::string text;
    friend bool operator==(const cSceneProperty&, const cSceneProperty&) = default;
};

// One object record of a scene description and its children. Copies are
// deep.
class cSceneDescription {
public:
    enum : uint32_t { kVisible = 0x1, kEnabled = 0x4, kDefaultFlags = 0x5 };

    cNameId name;
    cNameId type;
    cNameId marker;
    cMatrix matrix;
    cColor color{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t flags = kDefaultFlags;
    std::vector<cSceneReference> references;
    std::vector<cSceneDuration> durations;
    std::vector<cSceneLoop> loops;
    std::vector<cSceneProperty> properties;
    std::vector<cSceneDescription> children;
    // On the root only: the resource the tree came from, for log lines.
    cNameId source;

    friend bool operator==(const cSceneDescription&, const cSceneDescription&) = default;
};

// The "local" attribute: twelve numbers, rows 0 to 3 of three columns; the
// fourth column becomes 0, 0, 0, 1. Numbers that do not scan keep their
// values.
void ParseMatrixText(const std::string& text, cMatrix& matrix);

// Replaces root by a default record whose children are the element's child
// elements, read in order; source names the description in the root and in
// log lines. A tree deeper than the binary form allows leaves root empty and
// gives false.
bool ReadSceneDescriptionXml(const cXmlNode& element, cSceneDescription& root, cNameId source = cNameId());
// Appends a child record to the parent and fills it from the element,
// recursively; false when it would nest deeper than kMaxSceneDepth (the
// element itself is at depth, the root's children at 1).
bool ReadObjectDescription(const cXmlNode& element, cSceneDescription& parent, cNameId source, uint32_t depth = 1);

// One log line about a slip in a description that is read all the same:
// the description, the object and what is wrong.
void LogSceneSlip(cNameId source, cNameId object, const std::string& what);

// The reverse of the reader, in one fixed layout: attributes name, marker
// ("*" when it equals the name), local, color, visible, enabled, the
// references, then the properties; "animation" elements before the child
// objects. Default values are left out.
void WriteSceneDescriptionXml(cXmlNode& element, const cSceneDescription& root);
void WriteObjectDescription(cXmlNode& parent, const cSceneDescription& description);
