#pragma once

// Shared by the resource and script tests: a log catcher, a little-endian
// byte writer for fixtures, and a resource kind that counts its loads.

#include "basic/source/functor.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_kind.h"
#include "resource_man/source/resource_manager.h"
#include "tests/basic/temp_folder.h"
#include "tests/support/byte_writer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Collects the text of every log entry while it lives.
class LogCapture {
public:
    LogCapture() { SetLogSink(MakeContextFunctor<void(const std::string&)>(&LogCapture::Take, this)); }
    ~LogCapture() { SetLogSink(cFunctorRef()); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Entries() const { return mEntries; }
    std::string All() const
    {
        std::string all;
        for (const std::string& entry : mEntries)
            all += entry;
        return all;
    }
    size_t Count(std::string_view part) const
    {
        size_t n = 0;
        for (const std::string& entry : mEntries)
            n += entry.find(part) != std::string::npos;
        return n;
    }
    void Clear() { mEntries.clear(); }

private:
    static void Take(LogCapture* self, const std::string& text) { self->mEntries.push_back(text); }
    std::vector<std::string> mEntries;
};

inline cMemoryStream StreamOf(std::string_view bytes)
{
    cMemoryStream stream;
    if (!bytes.empty())
        stream.Write(bytes.data(), uint32_t(bytes.size()));
    stream.Seek(0, cDataStream::kSeekBegin);
    return stream;
}

inline std::string BytesOf(cMemoryStream& stream)
{
    return std::string(stream.GetData() ? stream.GetData() : "", stream.GetSize());
}

inline void WriteFileAt(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    WriteWholeFile(path.string(), bytes);
}

// A resource kind for the tests ("probe", files "*.probe") that counts its
// loads and unloads and can be told to fail its load.
class cProbeResource final : public cResource {
public:
    using cResource::cResource;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cProbeResource>::GetRegistry(); }
    static const cNameId& TypeKey() { return InternedTypeKey<"probe">(); }
    static void Install()
    {
        cResourceManager::Acquire()->RegisterCreator(TypeKey(), &CreateResource<cProbeResource>);
        cResourceManager::Acquire()->RegisterExtension("probe", TypeKey());
    }

    bool Load() override
    {
        ++loads;
        return loadResult;
    }
    bool Unload() override
    {
        ++unloads;
        Unloaded().push_back(GetName().GetString());
        return true;
    }
    // Names of every probe unloaded, also of those deleted since.
    static std::vector<std::string>& Unloaded()
    {
        static std::vector<std::string> gNames;
        return gNames;
    }
    cNameId GetTypeKey() const override { return TypeKey(); }

    int loads = 0;
    int unloads = 0;
    bool loadResult = true;

private:
    cResourceKind<cProbeResource> mKind{this};
};

// Runs the developer tool that sits beside the test executable, with stdout
// and stderr caught in files of the folder. The exit code, or -1 when the
// tool has not been built.
inline int RunCftool(const TempFolder& folder, const std::string& args, std::string* out, std::string* err = nullptr)
{
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cftool";
    if (!std::filesystem::exists(tool))
        return -1;
    const std::string outFile = folder.File("cftool_out.txt"), errFile = folder.File("cftool_err.txt");
    const std::string command =
        "cd '" + folder.Str() + "' && '" + tool.string() + "' " + args + " >'" + outFile + "' 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    if (out)
        *out = ReadWholeFile(outFile);
    if (err)
        *err = ReadWholeFile(errFile);
    return (status >> 8) & 0xFF;
}
