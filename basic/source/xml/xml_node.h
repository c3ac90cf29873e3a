#pragma once

#include "basic/source/name_path.h"
#include "basic/source/name_table.h"
#include "basic/source/xml/xml_node_pool.h"
#include "basic/source/xml/xml_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One element or one attribute of an XML tree. Names are interned ids, so
// lookups compare integers. Children and attributes are doubly linked lists
// in document order, reached from their heads; callers walk them through the
// public links directly and change them only through the functions here,
// which keep the parents, and the reader's arenas, informed.
class cXmlNode {
public:
    // Inline, with operator new: a parse makes one per element and attribute.
    explicit cXmlNode(cNameId name) : name(name) {}
    virtual ~cXmlNode()
    {
        if (firstChild || firstAttribute)
            Clear();
    }

    cXmlNode(const cXmlNode&) = delete;
    cXmlNode& operator=(const cXmlNode&) = delete;

    static void* operator new(size_t size) { return AllocateXmlBlock(size); }
    static void operator delete(void* node, size_t size);
    // The reader's: a node carved from its arena. Freed like any other.
    static void* operator new(size_t size, cXmlArena& arena) { return arena.Allocate(size); }
    static void operator delete(void* node, cXmlArena& arena);

    cXmlNode* FindChild(cNameId name) const;
    cXmlNode* FindChild(const char* name) const;
    cXmlNode* FindAttribute(cNameId name) const;
    cXmlNode* FindAttribute(const char* name) const;

    // Both append at the end of their list and return the new node.
    cXmlNode* AddChild(cNameId name);
    cXmlNode* AddChild(const char* name);
    cXmlNode* AddAttribute(cNameId name);
    cXmlNode* AddAttribute(const char* name);

    // Moves an element (with its subtree) from wherever it hangs to the end
    // of this node's children.
    void AppendChild(cXmlNode* node);
    // Deletes the child with its subtree; false, deleting nothing, when the
    // node is not one of this node's children.
    bool RemoveChild(cXmlNode* node);
    // Deletes every child, then every attribute; name and text stay.
    void Clear();
    int CountChildren() const;

    // Exchanges name, text, children and attributes; both nodes keep their
    // places in their trees.
    void Swap(cXmlNode& other);

    // Path lookup below this node; an empty path gives the first child.
    cXmlNode* FindByPath(const cNamePath& path) const;
    // Backslash-separated path; missing elements are created on the way.
    cXmlNode* FindOrAddByPath(const std::string& path);

    void SetChildrenParent(cXmlNode* node);
    void SetAttributesParent(cXmlNode* node);

    cNameId name;

private:
    friend class cXmlDocument;
    friend class cXmlLoader;
    friend void LinkXmlNode(cXmlNode*& head, cXmlNode* parent, cXmlNode* node);
    friend bool UnlinkXmlNode(cXmlNode*& head, cXmlNode* node);

    enum : uint8_t {
        kInArena = 1, // carved from an arena by the reader
        kChanged = 2, // its lists or links changed since it was read
    };
    struct InArena {};
    cXmlNode(cNameId name, InArena) : name(name), mPoolFlags(kInArena) { text.SetInArena(); }
    // Called before any change to the node's lists or links.
    void NoteChange()
    {
        mPoolFlags |= kChanged;
        if (mPoolFlags & kInArena)
            MarkXmlArenaChanged(this);
    }

    uint8_t mPoolFlags = 0;

public:
    cXmlText text;
    cXmlNode* parent = nullptr;
    cXmlNode* next = nullptr;
    cXmlNode* previous = nullptr;
    cXmlNode* firstChild = nullptr;
    cXmlNode* firstAttribute = nullptr;
};

// Appends node to the list at head, owned by parent.
void LinkXmlNode(cXmlNode*& head, cXmlNode* parent, cXmlNode* node);
// Takes node out of the list at head; false when it is not in the list.
bool UnlinkXmlNode(cXmlNode*& head, cXmlNode* node);

// The text of the node's first attribute of that name, or the default.
std::string GetXmlAttributeText(const cXmlNode* node, cNameId name, const std::string& defaultText);
std::string GetXmlAttributeText(const cXmlNode* node, const char* name, const std::string& defaultText);
