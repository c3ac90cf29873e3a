// Reading every resource of a 50 MB pack through its data accessors, beside
// raw reads of the same file, 1 MiB at a time into one ready buffer.
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "platform/os/file.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A pack of generated blobs is built once in a temporary folder and registered with the resource
// manager. Each iteration copies every resource into a new memory stream, then reads the pack file
// from start to end with plain calls. The passes are timed separately for the counters, while the
// benchmark's own time covers both. The fixture is a static, so it outlives all iterations and
// removes its files at process exit.
constexpr int kFiles = 200;
constexpr size_t kFileSize = 256 * 1024; // 200 x 256 KiB = 50 MiB

struct cPackFixture {
    cPackFixture()
    {
        // The random suffix keeps runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("cf_bench_pack_" + std::to_string(std::random_device()()));
        const fs::path folder = root / "bench_pack_source";
        fs::create_directories(folder);
        // A fixed seed gives the same blob contents on every run.
        std::mt19937 random(1);
        std::vector<char> bytes(kFileSize);
        for (int i = 0; i < kFiles; ++i) {
            for (char& b : bytes)
                b = char(random());
            std::ofstream(folder / ("blob" + std::to_string(i) + ".dat"), std::ios::binary)
                .write(bytes.data(), std::streamsize(bytes.size()));
        }
        // The folder is registered so that SavePack can gather its files, and unregistered before
        // it is deleted. From then on the blobs are reached only through the pack.
        cResourceManager* manager = cResourceManager::Acquire();
        manager->AddContainer(folder.string());
        cMemoryStream packed;
        manager->SavePack(folder.string(), packed);
        manager->RemoveContainer(folder.string());
        fs::remove_all(folder);
        pack = (root / "bench.pak").string();
        WriteStreamToFile(pack.c_str(), nullptr, packed);
        // The raw read must reach exactly this many bytes to count as complete.
        size = packed.GetSize();
        manager->AddContainer(pack);
        container = manager->FindContainer(pack);
    }
    ~cPackFixture()
    {
        // The manager lets go of the pack before its file is deleted.
        cResourceManager::Acquire()->RemoveContainer(pack);
        fs::remove_all(root);
    }

    fs::path root;
    std::string pack;
    uint64_t size = 0;
    cResourcesContainer* container = nullptr;
};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_PackReadThroughAccessors(benchmark::State& state)
{
    static cPackFixture gFixture;
    // Allocated once outside the timing, whereas the engine pass makes a new stream for each
    // resource and pays for its growth.
    std::vector<char> raw(1 << 20);
    double engineTime = 0, rawTime = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        uint64_t total = 0;
        for (const auto& resource : gFixture.container->GetResources()) {
            cMemoryStream bytes;
            resource->GetAccessor()->CopyTo(bytes);
            total += bytes.GetSize();
            benchmark::DoNotOptimize(bytes.GetData());
        }
        engineTime += Seconds(std::chrono::steady_clock::now() - start);

        start = std::chrono::steady_clock::now();
        // Opening and closing the file are part of the raw time.
        const int fd = platform::OpenFile(gFixture.pack, platform::kCreateOpenExisting, platform::kAccessRead,
                                          platform::kShareRead);
        uint64_t got = 0;
        // Short reads are fine, since got advances by what actually arrived. A read of zero bytes
        // means the end of the file and must break, or a file shorter than expected would loop
        // forever.
        for (uint32_t n = 0; got < gFixture.size; got += n) {
            if (!platform::ReadFile(fd, raw.data(), uint32_t(raw.size()), &n) || n == 0)
                break;
            benchmark::DoNotOptimize(raw.data());
        }
        platform::CloseFile(fd);
        benchmark::DoNotOptimize(raw.data());
        rawTime += Seconds(std::chrono::steady_clock::now() - start);
        // The accessor total is checked only for being non-zero, because the pack's size need not
        // equal the sum of its resources.
        if (total == 0 || got != gFixture.size)
            state.SkipWithError("reading failed");
    }
    // Both speeds use the pack's size, so the ratio depends on the times alone: 500 MiB in 0.25 s
    // is 2000.
    const double megabytes = double(gFixture.size) * double(state.iterations()) / (1024.0 * 1024.0);
    state.counters["engine_MBps"] = megabytes / engineTime;
    state.counters["raw_MBps"] = megabytes / rawTime;
    // Engine speed as a share of the raw read's (aim: at least 0.95).
    state.counters["ratio"] = rawTime / engineTime;
}
BENCHMARK(BM_PackReadThroughAccessors)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
