// Loader threads make, fill and drop textures and buffers while the main
// thread draws frames.

#include "tests/graphics/graphics_test_support.h"

#include <atomic>
#include <thread>

#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "graphics/source/directx/quad_vertex.h"
#include "resource_man/source/resource_handle.h"

namespace {

using TextureThreadTest = HeadlessGraphicsTest;

} // namespace

TEST_F(TextureThreadTest, LoadersFillTexturesWhileTheMainThreadDraws)
{
    ASSERT_TRUE(StartWindow(64, 48));
    const std::string png = MakePng(16, 8, [](uint32_t x, uint32_t y) { return 0xff000000u | x << 16 | y; });
    std::vector<std::unique_ptr<cResource>> resources;
    // There are as many shared resources as loader threads, so handles on different threads can
    // load and unload the same resource at the same time.
    for (int i = 0; i < 4; ++i) {
        resources.push_back(cResourceManager::GetInstance()->CreateByExtension(
            "png", cNameId("threaded_" + std::to_string(i)), std::make_unique<cMemoryDataAccessor>(png)));
    }

    constexpr int kLoaders = 4;
    // Both counters are atomic because the loaders change them while the main thread reads the
    // first in its frame loop.
    std::atomic<int> running{kLoaders};
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<cDirectGraphicsTexture>> results(kLoaders);
    std::vector<std::thread> loaders;
    for (int t = 0; t < kLoaders; ++t) {
        loaders.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // A resource loaded through a handle on this thread.
                cResourceHandle<cTextureResource> handle;
                // Each thread starts at its own resource and moves on by one every round: thread 1
                // takes 1, 2, 3, 0 and so on. In 20 rounds it visits each resource five times.
                handle.Assign("threaded_" + std::to_string((t + round) % 4));
                if (!handle || !handle->GetTexture() || handle->GetTexture()->GetImageWidth() != 16)
                    ++failures;
                // A texture filled through a lock.
                auto texture = std::make_unique<cDirectGraphicsTexture>();
                if (!texture->CreateEmpty(8, 8, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false)) {
                    ++failures;
                    continue;
                }
                cLockedLevel locked = texture->Lock(0, false);
                // Eight pixels of four bytes make the 32 bytes of a row; stepping by the pitch
                // leaves any padding alone. The value t + 1 marks the texture with its thread and
                // is never zero.
                for (uint32_t y = 0; y < 8; ++y)
                    std::fill_n(locked.bits + y * locked.pitch, 32, uint8_t(t + 1));
                texture->Unlock(0);
                // A buffer made and dropped.
                cDirectGraphicsVertexBuffer buffer;
                buffer.Create(cColorVertex::kFVF, nullptr, 0);
                buffer.SetFlags(cDirectGraphicsVertexBuffer::kDynamic, true);
                buffer.SetCount(16);
                // Assigning drops the texture of the previous round on this thread. Each loader
                // writes only its own slot, and the main thread reads the slots after joining, so
                // the vector needs no lock.
                results[size_t(t)] = std::move(texture);
            }
            --running;
        });
    }

    int frames = 0;
    // At least three frames are drawn even if the loaders finish first.
    while (running > 0 || frames < 3) {
        Graphics()->BeginFrame();
        Graphics()->GetQuadBuffer().DrawScreenQuad({1, 1, 1, 1});
        Graphics()->EndFrame();
        ++frames;
    }
    // The loaders capture local variables by reference, so they must end before the results are
    // read and before those variables go away.
    for (std::thread& t : loaders)
        t.join();
    EXPECT_EQ(failures, 0);

    // What the loaders filled draws on the main thread.
    Graphics()->BeginFrame();
    // Draws logged before this point are discarded, so that entry t in the log belongs to texture
    // t.
    Log().Clear();
    for (int t = 0; t < kLoaders; ++t) {
        ASSERT_TRUE(results[size_t(t)]);
        results[size_t(t)]->Bind(0);
        Graphics()->GetQuadBuffer().DrawScreenQuad({1, 1, 1, 1});
    }
    ASSERT_EQ(Log().draws.size(), size_t(kLoaders));
    for (int t = 0; t < kLoaders; ++t) {
        // The log does not keep the textures alive; lock() gives a texture here because the
        // results still own it.
        std::shared_ptr<platform::GpuTexture> drawn = Log().draws[size_t(t)].textures[0].lock();
        ASSERT_EQ(drawn, results[size_t(t)]->GetTexture());
        EXPECT_EQ(drawn->level(0).bytes[0], uint8_t(t + 1));
    }
    Graphics()->EndFrame();
}
