#pragma once

#include <cstddef>

// Storage of XML nodes. A parsed document makes hundreds of thousands of
// small nodes at once and frees them together; these two keep that cheap.
// A node must be freed with the size it was allocated with.
void* AllocateXmlNode(size_t size);
void FreeXmlNode(void* node, size_t size);

// While one of these lives on a thread, the nodes that thread frees are
// settled with their slabs in runs (one count per run of nodes from the
// same slab) when it ends, not one by one. Batches nest.
class cXmlNodeFreeBatch {
public:
    cXmlNodeFreeBatch();
    ~cXmlNodeFreeBatch();
    cXmlNodeFreeBatch(const cXmlNodeFreeBatch&) = delete;
    cXmlNodeFreeBatch& operator=(const cXmlNodeFreeBatch&) = delete;
};
