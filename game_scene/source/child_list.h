#pragma once

#include "basic/source/name_path.h"
#include "basic/source/name_table.h"

#include <cstddef>
#include <string>
#include <vector>

class cSceneObject;

// A scene object's place in the tree: its parent and its children in
// order, which is the update, input and collection order. The walks over
// the children set the changed marker before they start; every change of
// the children clears it, so a walk can tell that the list moved under it.
class cChildList {
public:
    explicit cChildList(cSceneObject* owner) : mOwner(owner) {}
    // Deletes the remaining children, last first.
    ~cChildList();
    cChildList(const cChildList&) = delete;
    cChildList& operator=(const cChildList&) = delete;

    // Leaves the old parent's list and becomes the new one's last child;
    // nothing happens when the parent is the current one.
    void SetParent(cSceneObject* parent);
    cSceneObject* GetParent() const { return mParent; }

    // Append (unless present) and remove; both mark the object's world
    // matrix and boxes dirty and set or clear its parent node.
    void AddChild(cSceneObject* object);
    void RemoveChild(cSceneObject* object);
    // Moves a child to the front or the back; a non-child is left alone.
    void MoveChild(cSceneObject* object, bool toFront);
    void DeleteChildren();

    // The first direct child of that name.
    cSceneObject* FindChild(cNameId name) const;
    cSceneObject* FindChild(const std::string& name) const;
    // Depth first in child order.
    cSceneObject* FindByMarker(cNameId marker) const;
    cSceneObject* FindByMarker(const std::string& marker) const;
    // Descends one level per path element.
    cSceneObject* FindByPath(const cNamePath& path) const;
    // Children named prefix + n, prefix + n + 1, ... up to the first number
    // that no child has.
    void CollectNumbered(std::vector<cSceneObject*>& out, const std::string& prefix, int32_t first) const;

    const std::vector<cSceneObject*>& GetChildren() const { return mChildren; }
    size_t GetCount() const { return mChildren.size(); }
    cSceneObject* GetChild(size_t index) const { return mChildren[index]; }

    // A walk sets the marker; any change of the children clears it.
    void SetChangedMarker() { mChangedMarker = true; }
    bool ChangedSinceMarker() const { return !mChangedMarker; }

private:
    cSceneObject* mOwner;
    cSceneObject* mParent = nullptr;
    std::vector<cSceneObject*> mChildren;
    bool mChangedMarker = false;
};
