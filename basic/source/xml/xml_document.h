#pragma once

#include "basic/source/xml/xml_node.h"
#include "basic/source/xml/xml_unclosed.h"

#include <memory>
#include <optional>
#include <string>

class cDataStream;
class cMemoryStream;

// An XML tree below one embedded root node. The document owns the tree. A
// parsed tree lies in an arena of its own: while no one has changed it, it
// is freed slab by slab.
class cXmlDocument {
public:
    // Root named "default".
    cXmlDocument();
    // Root named by the text; used to build a document for writing.
    explicit cXmlDocument(const char* rootName);
    // Root named "default", then Load; a failed parse leaves an empty root.
    explicit cXmlDocument(cDataStream& stream);
    virtual ~cXmlDocument();

    cXmlDocument(const cXmlDocument&) = delete;
    cXmlDocument& operator=(const cXmlDocument&) = delete;

    // Reads the whole stream from its start, whatever its position.
    bool Load(cDataStream& stream);
    // Parses from the stream's position. On failure the root is left empty
    // under its old name and the reason is in the log.
    bool Parse(cMemoryStream& stream);
    // After the last parse: the element its input ended inside (the text is
    // cut short), which the log tells too; none after a failed parse.
    const std::optional<cXmlUnclosed>& GetUnclosed() const { return mUnclosed; }
    // Empties the root and renames it.
    void Reset(const char* rootName);

    // Replaces the stream's contents with the document's text form.
    bool Save(cDataStream& stream) const;
    // Writes node and its subtree, each level one tab deeper than indent.
    static void WriteNode(cDataStream& stream, const cXmlNode* node, const std::string& indent);

    cXmlNode root;

private:
    // Frees the root's lists; name and text stay.
    void DiscardTree();

    std::unique_ptr<cXmlArena> mArena;
    std::optional<cXmlUnclosed> mUnclosed;
};
