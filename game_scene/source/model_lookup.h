#pragma once

#include "basic/source/name_path.h"
#include "graphics/source/directx/bounding_box.h"

// The box of a model item named by (model resource, item); false when the
// resource, its model or the item is missing.
bool FindModelItemBox(const cQualifiedName& name, cBoundingBox& box);
// Whether (model resource, item) names a model item.
bool HasModelItem(const cQualifiedName& name);
