/*
 * Keeps the parent and child links of scene objects and searches the tree below one of them.
 * SetParent changes both sides of a link: it takes the owner out of the old parent's list and adds
 * it to the new one, while AddChild and RemoveChild see to the list and the transform node. The
 * list owns its children and deletes them with itself. The Find methods return null when nothing
 * matches.
 */
#include "game_scene/source/child_list.h"

#include "basic/source/string_util.h"
#include "game_scene/source/scene_object.h"

#include <algorithm>

cChildList::~cChildList()
{
    DeleteChildren();
}

void cChildList::DeleteChildren()
{
    // Each child's destructor takes it out of this list.
    while (!mChildren.empty())
        delete mChildren.back();
}

void cChildList::SetParent(cSceneObject* parent)
{
    if (parent == mParent)
        return;
    if (mParent)
        mParent->GetChildList().RemoveChild(mOwner);
    mParent = parent;
    if (mParent)
        mParent->GetChildList().AddChild(mOwner);
}

void cChildList::AddChild(cSceneObject* object)
{
    mChangedMarker = false;
    // An object already listed keeps its place, but its node is still marked and linked below.
    if (std::find(mChildren.begin(), mChildren.end(), object) == mChildren.end())
        mChildren.push_back(object);
    cTransformNode& node = object->GetTransform();
    // Under another parent the same local matrix gives another world matrix, so the node must be
    // marked.
    node.MarkDirty(cTransformNode::kLocalChanged);
    node.SetParentNode(&mOwner->GetTransform());
}

// The object's own parent pointer stays as it is; to detach an object, call SetParent(nullptr) on
// its child list, which comes here.
void cChildList::RemoveChild(cSceneObject* object)
{
    auto found = std::find(mChildren.begin(), mChildren.end(), object);
    if (found == mChildren.end())
        return;
    mChildren.erase(found);
    mChangedMarker = false;
    cTransformNode& node = object->GetTransform();
    node.MarkDirty(cTransformNode::kLocalChanged);
    node.SetParentNode(nullptr);
}

// The others keep their order: moving C to the front of A, B, C gives C, A, B.
void cChildList::MoveChild(cSceneObject* object, bool toFront)
{
    auto found = std::find(mChildren.begin(), mChildren.end(), object);
    if (found == mChildren.end())
        return;
    mChildren.erase(found);
    if (toFront)
        mChildren.insert(mChildren.begin(), object);
    else
        mChildren.push_back(object);
    mChangedMarker = false;
}

cSceneObject* cChildList::FindChild(cNameId name) const
{
    // Direct children only; of two with the same name the first in list order wins, so MoveChild
    // can change the result.
    for (cSceneObject* child : mChildren)
        if (child->GetName() == name)
            return child;
    return nullptr;
}

cSceneObject* cChildList::FindByMarker(cNameId marker) const
{
    // Depth first: a match below the first child is returned before the second child is looked at.
    for (cSceneObject* child : mChildren) {
        if (child->GetMarker() == marker)
            return child;
        if (cSceneObject* found = child->GetChildList().FindByMarker(marker))
            return found;
    }
    return nullptr;
}

cSceneObject* cChildList::FindChild(const std::string& name) const
{
    return FindChild(cNameId(name));
}

cSceneObject* cChildList::FindByMarker(const std::string& marker) const
{
    return FindByMarker(cNameId(marker));
}

cSceneObject* cChildList::FindByPath(const cNamePath& path) const
{
    // There is no second try: if the first child of this name lacks the rest of the path, a later
    // one of the same name is not searched.
    cSceneObject* child = FindChild(path.head);
    if (child && !path.tail.empty())
        return child->GetChildList().FindByPath(cNamePath(path.tail));
    return child;
}

// Appends to out without clearing it and stops at the first gap: from 1, children slot1, slot2 and
// slot4 give slot1 and slot2.
void cChildList::CollectNumbered(std::vector<cSceneObject*>& out, const std::string& prefix, int32_t first) const
{
    // Compared by text, so numbers that no object uses are not interned.
    for (int32_t n = first;; ++n) {
        const std::string text = prefix + IntToString(n);
        auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                  [&](const cSceneObject* child) { return child->GetName().GetString() == text; });
        if (found == mChildren.end())
            return;
        out.push_back(*found);
    }
}
