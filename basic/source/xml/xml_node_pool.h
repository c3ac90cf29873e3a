#pragma once

#include <cstddef>

// Storage of XML nodes. A parsed document makes hundreds of thousands of
// small nodes at once and frees them together; these two keep that cheap.
// A node must be freed with the size it was allocated with.
void* AllocateXmlNode(size_t size);
void FreeXmlNode(void* node, size_t size);
