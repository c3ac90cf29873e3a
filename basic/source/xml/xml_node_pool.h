#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Storage of XML nodes and their texts. A parsed document makes hundreds of
// thousands of small blocks at once and frees them together; these two keep
// that cheap. A block must be freed with the size it was allocated with.
void* AllocateXmlBlock(size_t size);
void FreeXmlBlock(void* node, size_t size);

// Slabs in use at the moment: taken for carving and not given back yet.
size_t CountXmlSlabsInUse();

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

// The slabs one parse carves its tree from. While nothing carved here has
// been changed since (see MarkXmlArenaChanged), every live block in them
// belongs to that one tree, and the tree can be freed slab by slab instead
// of node by node. Otherwise its blocks are freed one by one as usual and
// the slabs go when their last block has.
class cXmlArena {
public:
    cXmlArena() = default;
    // Lets the slabs go with their last blocks, unless ReleaseAll came first.
    ~cXmlArena();
    cXmlArena(const cXmlArena&) = delete;
    cXmlArena& operator=(const cXmlArena&) = delete;

    void* Allocate(size_t size)
    {
        const size_t rounded = (size + alignof(void*) - 1) & ~(alignof(void*) - 1);
        if (size_t(mEnd - mNext) >= rounded) {
            void* block = mNext;
            mNext += rounded;
            ++mCarved;
            return block;
        }
        return AllocateSlow(size);
    }
    // Ends carving.
    void Close();
    // True when the tree may go with ReleaseAll: no block changed, none
    // carved outside a slab.
    bool Untouched() const;
    // Frees every slab with all its blocks; their destructors do not run.
    // Only for an untouched tree whose links no one follows any more.
    void ReleaseAll();

private:
    void* AllocateSlow(size_t size);

    char* mNext = nullptr;
    char* mEnd = nullptr;
    int64_t mCarved = 0;
    std::vector<void*> mSlabs;
    bool mOutside = false;
    bool mReleased = false;
};

// Notes that a block an arena carved (a node, or a text inside one) has
// changed, so that its arena frees node by node. Only for such blocks.
void MarkXmlArenaChanged(const void* block);
