#pragma once
// What the fuzz targets share: the input as a stream, a scratch folder for
// the readers that take a path, and the log kept inside that folder.
// Each target includes this once and defines FuzzOne.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"

namespace fuzz {

inline cMemoryStream StreamOf(const uint8_t* data, size_t size)
{
    cMemoryStream stream;
    if (size > 0)
        stream.Write(data, static_cast<uint32_t>(size));
    stream.Seek(0, cDataStream::kSeekBegin);
    return stream;
}

// A folder of this process's own ("/" at the end), removed at exit; in
// memory where the system has such a folder, since the readers' own saves
// flush every write to disk. The name is never destroyed, so the exit
// handler may still read it.
inline const std::string& Scratch()
{
    static const std::string& gFolder = *[] {
        std::string pattern =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm/cf_fuzz_XXXXXX" : "/tmp/cf_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made)
            std::abort();
        auto* path = new std::string(std::string(made) + "/");
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return path;
    }();
    return gFolder;
}

// The bytes as the scratch file `name`; its path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = Scratch() + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!file)
        std::abort();
    return path;
}

} // namespace fuzz

// The target's body: every input, whatever it holds, must come back.
void FuzzOne(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFolder(fuzz::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Refused inputs are logged; the log is emptied now and then.
    static unsigned gRuns = 0;
    if (++gRuns % 512 == 0)
        ClearLogFile();
    FuzzOne(data, size);
    return 0;
}
