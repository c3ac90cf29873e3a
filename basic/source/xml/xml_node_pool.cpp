#include "basic/source/xml/xml_node_pool.h"

#include "basic/source/sanitizers.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#if CF_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

// Nodes are carved from 64 KiB slabs in allocation order, so a tree that is
// read in one go lies together in memory, and freeing a node only counts it
// down; the slab is free again when its last node has gone. Each thread
// carves from a slab of its own, and an arena (one parse) from slabs of its
// own; nodes may be freed on any thread. Up to 16 MiB of free slabs are kept
// for the next document.
namespace {

#if CF_ADDRESS_SANITIZER
// The address-sanitizer build gives every block outside an arena its own
// allocation, so that a leak or a use after free is caught block by block.
// Arenas keep their slabs, so that what the sanitizer checks is the arena
// as it runs: a freed block and a released slab are poisoned, the slabs go
// back to the system at once, and the slabs arenas hold are listed to tell
// their blocks from the others.
constexpr bool kPooled = false;
constexpr bool kChecked = true;
#else
constexpr bool kPooled = true;
constexpr bool kChecked = false;
#endif

constexpr size_t kSlabSize = size_t(1) << 16;
constexpr size_t kHeaderSize = 64;
// Stands for the carving thread's hold on its slab; larger than any count
// of nodes a slab holds.
constexpr int64_t kCarverHold = int64_t(1) << 40;

struct SlabHeader {
    std::atomic<int64_t> live;
    // Set when a block of an arena's slab changes.
    std::atomic<bool> changed{false};
};

SlabHeader* SlabOf(const void* node)
{
    return reinterpret_cast<SlabHeader*>(reinterpret_cast<uintptr_t>(node) & ~(kSlabSize - 1));
}

constexpr size_t kKeptSlabs = kChecked ? 0 : 256;

void Poison(const void* bytes, size_t size)
{
#if CF_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(bytes, size);
#else
    (void)bytes;
    (void)size;
#endif
}

void Unpoison(const void* bytes, size_t size)
{
#if CF_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(bytes, size);
#else
    (void)bytes;
    (void)size;
#endif
}

struct CheckedSlabs {
    std::mutex lock;
    std::unordered_set<const void*> slabs; // guarded by lock
};

CheckedSlabs& Checked()
{
    static CheckedSlabs* gChecked = new CheckedSlabs;
    return *gChecked;
}

void ListCheckedSlab(const void* slab, bool listed)
{
    if constexpr (kChecked) {
        std::lock_guard<std::mutex> guard(Checked().lock);
        if (listed)
            Checked().slabs.insert(slab);
        else
            Checked().slabs.erase(slab);
    }
}

bool IsCheckedSlab(const void* slab)
{
    std::lock_guard<std::mutex> guard(Checked().lock);
    return Checked().slabs.count(slab) != 0;
}

std::atomic<size_t> gSlabsInUse{0};

struct SpareSlabs {
    std::mutex lock;
    std::vector<void*> slabs; // guarded by lock
};

SpareSlabs& Spares()
{
    // Never destroyed: nodes of static documents may be freed after it
    // would have been.
    static SpareSlabs* gSpares = new SpareSlabs;
    return *gSpares;
}

void* TakeSlab()
{
    gSlabsInUse.fetch_add(1, std::memory_order_relaxed);
    {
        SpareSlabs& spares = Spares();
        std::lock_guard<std::mutex> guard(spares.lock);
        if (!spares.slabs.empty()) {
            void* slab = spares.slabs.back();
            spares.slabs.pop_back();
            return slab;
        }
    }
    void* block = std::aligned_alloc(kSlabSize, kSlabSize);
    if (!block) {
        gSlabsInUse.fetch_sub(1, std::memory_order_relaxed);
        throw std::bad_alloc();
    }
    ListCheckedSlab(block, true);
    return block;
}

void ForgetSlab(void* slab)
{
    ListCheckedSlab(slab, false);
    Unpoison(slab, kSlabSize);
    std::free(slab);
}

void GiveSlabs(void* const* slabs, size_t count)
{
    gSlabsInUse.fetch_sub(count, std::memory_order_relaxed);
    size_t kept = 0;
    {
        SpareSlabs& spares = Spares();
        std::lock_guard<std::mutex> guard(spares.lock);
        while (kept < count && spares.slabs.size() < kKeptSlabs)
            spares.slabs.push_back(slabs[kept++]);
    }
    for (size_t i = kept; i < count; ++i)
        ForgetSlab(slabs[i]);
}

void GiveSlab(void* slab)
{
    GiveSlabs(&slab, 1);
}

void Drop(SlabHeader* slab, int64_t count)
{
    if (slab->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        slab->~SlabHeader();
        GiveSlab(slab);
    }
}

// A slab taken for carving: its count starts at the holds on it, and
// [next, end) is what may be carved.
SlabHeader* StartSlab(int64_t holds, char*& next, char*& end)
{
    void* block = TakeSlab();
    auto* slab = new (block) SlabHeader{};
    slab->live.store(holds, std::memory_order_relaxed);
    next = static_cast<char*>(block) + kHeaderSize;
    end = static_cast<char*>(block) + kSlabSize;
    return slab;
}

struct Carver {
    SlabHeader* slab = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    int64_t carved = 0;

    ~Carver() { Retire(); }

    // Gives up the hold on the current slab, leaving one count per node
    // still alive in it.
    void Retire()
    {
        if (slab)
            Drop(slab, kCarverHold - carved);
        slab = nullptr;
        next = end = nullptr;
        carved = 0;
    }

    void* Carve(size_t size)
    {
        if (!slab || size_t(end - next) < size) {
            Retire();
            slab = StartSlab(kCarverHold, next, end);
        }
        void* node = next;
        next += size;
        ++carved;
        return node;
    }
};

thread_local Carver gCarver;

// The run of freed nodes a batch has not settled yet: all from one slab,
// which stays alive meanwhile since its count still holds them.
struct PendingFrees {
    int depth = 0;
    SlabHeader* slab = nullptr;
    int64_t count = 0;

    void Settle()
    {
        if (slab)
            Drop(slab, count);
        slab = nullptr;
        count = 0;
    }
};

thread_local PendingFrees gPending;

// Nodes hold pointers and strings: pointer alignment is all they need, and
// rounding no further keeps more of a tree in each cache line.
size_t Rounded(size_t size)
{
    return (size + alignof(void*) - 1) & ~(alignof(void*) - 1);
}

} // namespace

void* AllocateXmlBlock(size_t size)
{
    if (!kPooled || Rounded(size) > kSlabSize - kHeaderSize)
        return ::operator new(size);
    return gCarver.Carve(Rounded(size));
}

void FreeXmlBlock(void* node, size_t size)
{
    if (!node)
        return;
    SlabHeader* slab = SlabOf(node);
    if (kChecked && IsCheckedSlab(slab)) {
        Poison(node, Rounded(size));
    } else if (!kPooled || Rounded(size) > kSlabSize - kHeaderSize) {
        ::operator delete(node);
        return;
    }
    if (gPending.depth == 0) {
        Drop(slab, 1);
        return;
    }
    if (slab != gPending.slab) {
        gPending.Settle();
        gPending.slab = slab;
    }
    ++gPending.count;
}

cXmlNodeFreeBatch::cXmlNodeFreeBatch()
{
    ++gPending.depth;
}

cXmlNodeFreeBatch::~cXmlNodeFreeBatch()
{
    if (--gPending.depth == 0)
        gPending.Settle();
}

cXmlArena::~cXmlArena()
{
    Close();
    if (mReleased)
        return;
    // The arena's own hold on each slab; the blocks still alive hold the
    // rest.
    for (void* slab : mSlabs)
        Drop(static_cast<SlabHeader*>(slab), 1);
}

void* cXmlArena::AllocateSlow(size_t size)
{
    if (!(kPooled || kChecked) || Rounded(size) > kSlabSize - kHeaderSize) {
        mOutside = true;
        return AllocateXmlBlock(size);
    }
    Close();
    // The carving hold, and one for the arena until it is done with the slab.
    mSlabs.push_back(StartSlab(kCarverHold + 1, mNext, mEnd));
    return Allocate(size);
}

void cXmlArena::Close()
{
    if (!mSlabs.empty() && mNext)
        Drop(static_cast<SlabHeader*>(mSlabs.back()), kCarverHold - mCarved);
    mNext = mEnd = nullptr;
    mCarved = 0;
}

bool cXmlArena::Untouched() const
{
    if (mOutside || mReleased)
        return false;
    for (void* slab : mSlabs)
        if (static_cast<SlabHeader*>(slab)->changed.load(std::memory_order_relaxed))
            return false;
    return true;
}

void cXmlArena::ReleaseAll()
{
    Close();
    for (void* slab : mSlabs)
        static_cast<SlabHeader*>(slab)->~SlabHeader();
    GiveSlabs(mSlabs.data(), mSlabs.size());
    mSlabs.clear();
    mReleased = true;
}

void MarkXmlArenaChanged(const void* block)
{
    if (kPooled || kChecked)
        SlabOf(block)->changed.store(true, std::memory_order_relaxed);
}

size_t CountXmlSlabsInUse()
{
    return gSlabsInUse.load(std::memory_order_relaxed);
}
