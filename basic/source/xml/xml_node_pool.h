#pragma once

#include <cstddef>

// Storage of XML nodes and their texts. A parsed document makes hundreds of
// thousands of small blocks at once and frees them together; these two keep
// that cheap. A block must be freed with the size it was allocated with.
void* AllocateXmlBlock(size_t size);
void FreeXmlBlock(void* node, size_t size);

// While one of these lives on a thread, the blocks that thread frees are
// settled with their slabs in runs (one count per run of blocks from the
// same slab) when it ends, not one by one. Batches nest.
class cXmlNodeFreeBatch {
public:
    cXmlNodeFreeBatch();
    ~cXmlNodeFreeBatch();
    cXmlNodeFreeBatch(const cXmlNodeFreeBatch&) = delete;
    cXmlNodeFreeBatch& operator=(const cXmlNodeFreeBatch&) = delete;
};
