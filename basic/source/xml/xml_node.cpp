#include "basic/source/xml/xml_node.h"

#include "basic/source/xml/xml_node_pool.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr size_t kPrefetchDistance = 4096;

bool OwnsNodes(const cXmlNode* node)
{
    return node->firstChild != nullptr || node->firstAttribute != nullptr;
}

// Deletes a detached list of attributes; an attribute owning nodes of its
// own (only code builds those) clears them as it goes.
// A parsed tree lies in memory in the order the walks below free it, and
// each step waits on the link it read: asking for the memory a few nodes
// ahead hides that wait. A guess, never dereferenced.
void PrefetchAhead(const cXmlNode* node)
{
    __builtin_prefetch(reinterpret_cast<const char*>(node) + kPrefetchDistance);
}

// Deletes a node whose lists are empty. A plain node, as the reader makes
// them, is destroyed without the virtual call: a tree holds hundreds of
// thousands.
void DeleteLeaf(cXmlNode* node)
{
    if (typeid(*node) == typeid(cXmlNode)) {
        node->cXmlNode::~cXmlNode();
        cXmlNode::operator delete(node, sizeof(cXmlNode));
    } else {
        delete node;
    }
}

void DeleteAttributes(cXmlNode* head)
{
    while (head) {
        PrefetchAhead(head);
        cXmlNode* next = head->next;
        DeleteLeaf(head);
        head = next;
    }
}

cXmlNode* FindInList(cXmlNode* head, cNameId name)
{
    for (cXmlNode* node = head; node; node = node->next)
        if (node->name == name)
            return node;
    return nullptr;
}

} // namespace

void LinkXmlNode(cXmlNode*& head, cXmlNode* parent, cXmlNode* node)
{
    if (parent)
        parent->NoteChange();
    node->NoteChange();
    node->parent = parent;
    node->next = nullptr;
    if (!head) {
        node->previous = nullptr;
        head = node;
        return;
    }
    cXmlNode* last = head;
    while (last->next)
        last = last->next;
    last->next = node;
    node->previous = last;
}

bool UnlinkXmlNode(cXmlNode*& head, cXmlNode* node)
{
    cXmlNode* it = head;
    while (it && it != node)
        it = it->next;
    if (!it)
        return false;
    if (node->parent)
        node->parent->NoteChange();
    node->NoteChange();
    if (node->previous)
        node->previous->next = node->next;
    else
        head = node->next;
    if (node->next)
        node->next->previous = node->previous;
    node->parent = nullptr;
    node->next = nullptr;
    node->previous = nullptr;
    return true;
}

std::string GetXmlAttributeText(const cXmlNode* node, cNameId name, const std::string& defaultText)
{
    const cXmlNode* attribute = node ? node->FindAttribute(name) : nullptr;
    return attribute ? attribute->text.str() : defaultText;
}

std::string GetXmlAttributeText(const cXmlNode* node, const char* name, const std::string& defaultText)
{
    return GetXmlAttributeText(node, cNameId(name), defaultText);
}

void cXmlNode::operator delete(void* node, size_t size)
{
    FreeXmlBlock(node, size);
}

void cXmlNode::operator delete(void* node, cXmlArena&)
{
    // Only the reader's plain nodes come from an arena.
    FreeXmlBlock(node, sizeof(cXmlNode));
}

cXmlNode* cXmlNode::FindChild(cNameId id) const
{
    return FindInList(firstChild, id);
}

cXmlNode* cXmlNode::FindChild(const char* id) const
{
    return FindChild(cNameId(id));
}

cXmlNode* cXmlNode::FindAttribute(cNameId id) const
{
    return FindInList(firstAttribute, id);
}

cXmlNode* cXmlNode::FindAttribute(const char* id) const
{
    return FindAttribute(cNameId(id));
}

cXmlNode* cXmlNode::AddChild(cNameId id)
{
    cXmlNode* node = new cXmlNode(id);
    LinkXmlNode(firstChild, this, node);
    return node;
}

cXmlNode* cXmlNode::AddChild(const char* id)
{
    return AddChild(cNameId(id));
}

cXmlNode* cXmlNode::AddAttribute(cNameId id)
{
    cXmlNode* node = new cXmlNode(id);
    LinkXmlNode(firstAttribute, this, node);
    return node;
}

cXmlNode* cXmlNode::AddAttribute(const char* id)
{
    return AddAttribute(cNameId(id));
}

void cXmlNode::AppendChild(cXmlNode* node)
{
    if (!node || node == this)
        return;
    if (cXmlNode* old = node->parent) {
        if (!UnlinkXmlNode(old->firstChild, node))
            UnlinkXmlNode(old->firstAttribute, node);
    }
    LinkXmlNode(firstChild, this, node);
}

bool cXmlNode::RemoveChild(cXmlNode* node)
{
    if (!node || !UnlinkXmlNode(firstChild, node))
        return false;
    delete node;
    return true;
}

void cXmlNode::Clear()
{
    if (!OwnsNodes(this))
        return;
    NoteChange();
    // One batch for the whole tree: the pool then settles its counts once
    // per slab rather than once per node.
    cXmlNodeFreeBatch batch;
    DeleteAttributes(std::exchange(firstAttribute, nullptr));
    // Depth first in document order, each node with its attributes before
    // its children: the order a parse allocated them in, so the walk runs
    // forward through memory. Iterative, so that a deeply nested document
    // cannot exhaust the stack; resume holds the next sibling of each
    // ancestor still to come.
    std::vector<cXmlNode*> resume;
    cXmlNode* node = std::exchange(firstChild, nullptr);
    while (node) {
        PrefetchAhead(node);
        cXmlNode* sibling = node->next;
        cXmlNode* child = std::exchange(node->firstChild, nullptr);
        DeleteAttributes(std::exchange(node->firstAttribute, nullptr));
        DeleteLeaf(node);
        if (child) {
            if (sibling)
                resume.push_back(sibling);
            node = child;
        } else if (sibling) {
            node = sibling;
        } else if (!resume.empty()) {
            node = resume.back();
            resume.pop_back();
        } else {
            node = nullptr;
        }
    }
}

int cXmlNode::CountChildren() const
{
    int count = 0;
    for (const cXmlNode* node = firstChild; node; node = node->next)
        ++count;
    return count;
}

void cXmlNode::Swap(cXmlNode& other)
{
    NoteChange();
    other.NoteChange();
    std::swap(name, other.name);
    text.swap(other.text);
    std::swap(firstChild, other.firstChild);
    std::swap(firstAttribute, other.firstAttribute);
    SetChildrenParent(this);
    SetAttributesParent(this);
    other.SetChildrenParent(&other);
    other.SetAttributesParent(&other);
}

cXmlNode* cXmlNode::FindByPath(const cNamePath& path) const
{
    if (path.head == cNameId())
        return firstChild;
    cXmlNode* node = FindChild(path.head);
    std::string::size_type start = 0;
    const std::string& rest = path.tail;
    while (node && start < rest.size()) {
        std::string::size_type slash = rest.find('\\', start);
        std::string::size_type end = slash == std::string::npos ? rest.size() : slash;
        node = node->FindChild(cNameId(rest.substr(start, end - start)));
        start = slash == std::string::npos ? rest.size() : slash + 1;
    }
    return node;
}

cXmlNode* cXmlNode::FindOrAddByPath(const std::string& path)
{
    cXmlNode* node = this;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type slash = path.find('\\', start);
        std::string::size_type end = slash == std::string::npos ? path.size() : slash;
        cNameId id(path.substr(start, end - start));
        cXmlNode* child = node->FindChild(id);
        node = child ? child : node->AddChild(id);
        if (slash == std::string::npos || slash + 1 >= path.size())
            return node;
        start = slash + 1;
    }
}

void cXmlNode::SetChildrenParent(cXmlNode* node)
{
    NoteChange();
    for (cXmlNode* child = firstChild; child; child = child->next)
        child->parent = node;
}

void cXmlNode::SetAttributesParent(cXmlNode* node)
{
    NoteChange();
    for (cXmlNode* attribute = firstAttribute; attribute; attribute = attribute->next)
        attribute->parent = node;
}
