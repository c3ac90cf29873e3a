#include "basic/source/win32/folder_unpack.h"

#include <cstdint>
#include <vector>

#include "basic/source/byte_reader.h"
#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "platform/os/file.h"

namespace {

// Deeper nesting than any real tree; bounds the recursion on hostile input.
constexpr int kMaxDepth = 64;

bool ReadName(cDataStream& stream, std::string& name)
{
    uint32_t length = 0;
    if (!ReadU32(stream, length) || length > BytesLeft(stream))
        return false;
    name.resize(length);
    return length == 0 || stream.Read(name.data(), length) == length;
}

// A name that stays inside the folder being filled.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (c == '\\' || c == '/' || c == ':' || c == '\0')
            return false;
    }
    return true;
}

bool Refuse(const char* what, const std::string& name)
{
    CF_LOG_ERROR("folder stream: %s '%s' refused\n", what, name.c_str());
    return false;
}

bool WriteEntry(cDataStream& stream, const std::string& name, uint32_t size)
{
    const int fd = platform::OpenFile(name, platform::kCreateAlways, platform::kAccessRead | platform::kAccessWrite,
                                      platform::kShareRead);
    if (fd < 0)
        return Refuse("file", name);
    std::vector<uint8_t> chunk(size < (1u << 20) ? size : (1u << 20));
    bool ok = true;
    while (size > 0 && ok) {
        const uint32_t n = size < chunk.size() ? size : static_cast<uint32_t>(chunk.size());
        uint32_t written = 0;
        ok = stream.Read(chunk.data(), n) == n && platform::WriteFile(fd, chunk.data(), n, &written) && written == n;
        size -= n;
    }
    platform::CloseFile(fd);
    return ok || Refuse("file", name);
}

bool UnpackLevel(cDataStream& stream, int depth)
{
    if (depth > kMaxDepth)
        return Refuse("nesting", "");
    uint32_t files = 0;
    if (!ReadU32(stream, files))
        return Refuse("file count", "");
    for (uint32_t i = 0; i < files; ++i) {
        std::string name;
        uint32_t size = 0;
        if (!ReadName(stream, name))
            return Refuse("file name", name);
        if (!IsPlainName(name))
            return Refuse("file name", name);
        if (!ReadU32(stream, size) || size > BytesLeft(stream))
            return Refuse("file size", name);
        if (!WriteEntry(stream, name, size))
            return false;
    }
    uint32_t folders = 0;
    if (!ReadU32(stream, folders))
        return Refuse("folder count", "");
    for (uint32_t i = 0; i < folders; ++i) {
        std::string name;
        if (!ReadName(stream, name) || !IsPlainName(name))
            return Refuse("folder name", name);
        if (!FolderExists(name))
            CreateFolderTree(name);
        if (!PushFolder(name))
            return Refuse("folder", name);
        const bool ok = UnpackLevel(stream, depth + 1);
        PopFolder();
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool UnpackFolderStream(cDataStream& stream)
{
    return UnpackLevel(stream, 0);
}

bool UnpackFolderTo(const std::string& folder, cDataStream& stream)
{
    CreateFolderTree(folder);
    if (!PushFolder(folder))
        return false;
    const bool ok = UnpackFolderStream(stream);
    PopFolder();
    return ok;
}
