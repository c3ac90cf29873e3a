/*
 * Takes and drops references to one resource from four threads, then reads the eight entries of
 * one pack from eight threads at once. Adding, saving and removing containers stays on the main
 * thread, and the results are compared only after the joins.
 */
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resources_container.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Loaders on worker threads take references while the main thread does.
TEST(ResourceThreadTest, ReferencesFromSeveralThreadsStayBalanced)
{
    cResourceManager::Acquire(); // services are created on the main thread
    // Handles built from this name on the threads reach this very object, so it has to outlive
    // them.
    cProbeResource shared(cNameId("thread_shared"), nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                cResourceHandle<cProbeResource> handle("thread_shared");
                cResourceHandle<cProbeResource> copy(handle);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // The count may fall to zero and rise again many times, so the number of loads varies from run
    // to run. What is fixed is that each load has its unload.
    EXPECT_EQ(shared.GetRefCount(), 0);
    EXPECT_GE(shared.loads, 1);
    EXPECT_EQ(shared.loads, shared.unloads);
}

// Entries of one pack share its file under the pack lock.
TEST(PackThreadTest, EntriesAreReadFromSeveralThreadsAtOnce)
{
    cProbeResource::Install();
    TempFolder folder;
    const std::filesystem::path source = folder.Path() / "thread_pack_source";
    // Length and letter differ per entry: entry3 holds 1003 times 'd'. Bytes taken from a
    // neighbour's range would show.
    for (int i = 0; i < 8; ++i)
        WriteFileAt(source / ("entry" + std::to_string(i) + ".probe"), std::string(1000 + i, char('a' + i)));
    cResourceManager& manager = *cResourceManager::Acquire();
    manager.AddContainer(source.string());
    cMemoryStream packed;
    ASSERT_TRUE(manager.SavePack(source.string(), packed));
    manager.RemoveContainer(source.string());
    const std::string pack = folder.File("thread.pak");
    WriteWholeFile(pack, BytesOf(packed));
    manager.AddContainer(pack);
    const auto& resources = manager.FindContainer(pack)->GetResources();
    ASSERT_EQ(resources.size(), 8u);

    std::vector<std::thread> threads;
    // One slot per thread, so the counting needs no lock.
    std::vector<int> wrong(resources.size(), 0);
    for (size_t t = 0; t < resources.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                cMemoryStream bytes;
                resources[t]->GetAccessor()->CopyTo(bytes);
                // Relies on the pack listing its entries in name order, so that resources[3] is
                // entry3.
                wrong[t] += BytesOf(bytes) != std::string(1000 + t, char('a' + t));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(resources.size(), 0));
    manager.RemoveContainer(pack);
}

} // namespace
