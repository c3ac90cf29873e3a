#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "basic/source/sanitizers.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/heap_headroom.h"

namespace platform {
namespace {

// A 1024 x 768 background's storage.
constexpr size_t kBackgroundBytes = size_t{1024} * 768 * 4;

size_t PageCount(size_t bytes)
{
    return bytes / static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The page faults this thread takes writing every page of `bytes` bytes.
long FaultsWriting(void* bytes, size_t size)
{
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    memset(bytes, 0x5a, size);
    getrusage(RUSAGE_THREAD, &after);
    return after.ru_minflt - before.ru_minflt;
}

// The faults of a driver's allocation on this thread: a block cleared.
long FaultsOfAllocation(size_t size)
{
    void* block = std::malloc(size);
    const long faults = FaultsWriting(block, size);
    std::free(block);
    return faults;
}

bool SanitizerAllocator()
{
    return CF_ADDRESS_SANITIZER || CF_THREAD_SANITIZER;
}

TEST(HeapHeadroomTest, ProvidedMemoryIsMappedForTheRenderThreadsNextAllocation)
{
    if (SanitizerAllocator())
        GTEST_SKIP() << "the sanitizers' allocators keep freed blocks apart";
    // What a fresh mapping of that size costs, so that the count below means
    // something here.
    void* fresh = mmap(nullptr, kBackgroundBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(fresh, MAP_FAILED);
    const long freshFaults = FaultsWriting(fresh, kBackgroundBytes);
    munmap(fresh, kBackgroundBytes);
    if (freshFaults < long(PageCount(kBackgroundBytes) / 2))
        GTEST_SKIP() << "this system maps fresh memory in large pages";

    HeapHeadroom headroom;
    // Asked for from a loader thread, as a texture is made there.
    std::thread([&] { headroom.Want(kBackgroundBytes); }).join();
    headroom.Provide();
    headroom.WaitIdle();
    EXPECT_LT(FaultsOfAllocation(kBackgroundBytes), long(PageCount(kBackgroundBytes) / 10)) << freshFaults;
}

TEST(HeapHeadroomTest, WantsBeyondABlockWaitForTheNextFrames)
{
    if (SanitizerAllocator())
        GTEST_SKIP() << "the sanitizers' allocators keep freed blocks apart";
    HeapHeadroom headroom;
    headroom.Provide(); // nothing wanted: nothing to do
    EXPECT_EQ(headroom.Provided(), 0u);
    // More than the heap takes in one block, and more than is kept wanted.
    for (int i = 0; i < 12; ++i)
        headroom.Want(HeapHeadroom::kMaxBlock / 2);
    headroom.Provide();
    const size_t block = headroom.Provided();
    EXPECT_GE(block, HeapHeadroom::kMaxBlock);
    EXPECT_LT(block, HeapHeadroom::kMaxBlock + (size_t{1} << 20));
    for (int frame = 0; frame < 8; ++frame) {
        headroom.Provide(); // refused while the helper touches a block
        headroom.WaitIdle();
    }
    headroom.WaitIdle();
    EXPECT_EQ(headroom.Provided(), 4 * block);
    // Each block went back to the heap mapped, none given back to the system.
    EXPECT_LT(FaultsOfAllocation(HeapHeadroom::kMaxBlock), long(PageCount(HeapHeadroom::kMaxBlock) / 10));
}

// A backend whose textures live in this process, and nothing else.
class InProcessBackend : public GpuBackend {
public:
    explicit InProcessBackend(bool inProcess) : mInProcess(inProcess) {}
    GpuResult Initialize(PresentParameters*) override { return GpuResult::kOk; }
    GpuResult Reset(PresentParameters*) override { return GpuResult::kOk; }
    GpuResult Clear(const ClearCall&, const PipelineState&) override { return GpuResult::kOk; }
    GpuResult Draw(const DrawCall&, const PipelineState&, const std::array<Matrix, kWorldPaletteSize>&) override
    {
        return GpuResult::kOk;
    }
    GpuResult Present() override { return GpuResult::kOk; }
    bool StoresTexturesInProcess() const override { return mInProcess; }

private:
    bool mInProcess;
};

std::unique_ptr<GpuDevice> MakeDevice(bool inProcess)
{
    PresentParameters params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    params.backBufferFormat = Format::kX8R8G8B8;
    params.windowed = true;
    return std::make_unique<GpuDevice>(std::make_unique<InProcessBackend>(inProcess), params, DeviceCaps{});
}

TEST(HeapHeadroomTest, DeviceProvidesATexturesStorageAtThePresentAfterItIsMade)
{
    EXPECT_EQ(MakeDevice(false)->headroom(), nullptr);
    std::unique_ptr<GpuDevice> device = MakeDevice(true);
    ASSERT_NE(device->headroom(), nullptr);
    std::shared_ptr<GpuTexture> texture;
    std::thread([&] {
        EXPECT_EQ(device->CreateTexture(1024, 768, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &texture), GpuResult::kOk);
    }).join();
    EXPECT_EQ(device->headroom()->Provided(), 0u);
    ASSERT_EQ(device->Present(), GpuResult::kOk);
    EXPECT_GE(device->headroom()->Provided(), kBackgroundBytes);
    device->headroom()->WaitIdle();
    if (!SanitizerAllocator()) {
        EXPECT_LT(FaultsOfAllocation(kBackgroundBytes), long(PageCount(kBackgroundBytes) / 10));
    }
}

} // namespace
} // namespace platform
