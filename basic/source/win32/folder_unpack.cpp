/*
 * Rebuilds a folder tree by recursion: UnpackLevel writes the files of one folder, then enters
 * each sub-folder and calls itself for the nested record. Names are used as relative paths, so the
 * process's current folder decides where things land, and each push needs its pop before the next
 * entry. The first refusal ends the work, and what was written before it stays on disk.
 */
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

bool ReadName(cByteReader& in, std::string& name)
{
    const uint32_t length = in.U32();
    const uint8_t* text = in.Take(length);
    if (!text)
        return false;
    // Take has confirmed the length by now, so the string is not built from a count the data
    // cannot back.
    name.assign(reinterpret_cast<const char*>(text), length);
    return true;
}

// A name that stays inside the folder being filled.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        // A zero byte is refused because a C string would end there and name another file than the
        // one checked.
        if (c == '\\' || c == '/' || c == ':' || c == '\0')
            return false;
    }
    return true;
}

// Logs the refusal and returns false, so that callers can return its result directly.
bool Refuse(const char* what, const std::string& name)
{
    CF_LOG_ERROR("folder stream: %s '%s' refused\n", what, name.c_str());
    return false;
}

bool WriteEntry(cByteReader& in, const std::string& name, uint32_t size)
{
    const int fd = platform::OpenFile(name, platform::kCreateAlways, platform::kAccessRead | platform::kAccessWrite,
                                      platform::kShareRead);
    if (fd < 0)
        return Refuse("file", name);
    // A size of 0 gives an empty buffer and no round of the loop, which still leaves an empty file
    // behind.
    std::vector<uint8_t> chunk(size < (1u << 20) ? size : (1u << 20));
    bool ok = true;
    while (size > 0 && ok) {
        const uint32_t n = size < chunk.size() ? size : static_cast<uint32_t>(chunk.size());
        uint32_t written = 0;
        ok = in.Read(chunk.data(), n) && platform::WriteFile(fd, chunk.data(), n, &written) && written == n;
        size -= n;
    }
    // Closed before the result is looked at, so a failed write does not leave the file open.
    platform::CloseFile(fd);
    return ok || Refuse("file", name);
}

bool UnpackLevel(cByteReader& in, int depth)
{
    if (depth > kMaxDepth)
        return Refuse("nesting", "");
    const uint32_t files = in.U32();
    if (!in.Ok())
        return Refuse("file count", "");
    for (uint32_t i = 0; i < files; ++i) {
        std::string name;
        if (!ReadName(in, name))
            return Refuse("file name", name);
        if (!IsPlainName(name))
            return Refuse("file name", name);
        const uint32_t size = in.U32();
        // Tested before WriteEntry creates the file, so a size beyond the data leaves no file
        // behind.
        if (!in.Fits(size, 1))
            return Refuse("file size", name);
        if (!WriteEntry(in, name, size))
            return false;
    }
    const uint32_t folders = in.U32();
    if (!in.Ok())
        return Refuse("folder count", "");
    for (uint32_t i = 0; i < folders; ++i) {
        std::string name;
        if (!ReadName(in, name) || !IsPlainName(name))
            return Refuse("folder name", name);
        // The result of the creation is not looked at, since a folder that is not there shows up
        // when it is pushed.
        if (!FolderExists(name))
            CreateFolderTree(name);
        if (!PushFolder(name))
            return Refuse("folder", name);
        const bool ok = UnpackLevel(in, depth + 1);
        // Popped before ok is tested, so that a failure deep in the tree still restores the
        // current folder level by level.
        PopFolder();
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool UnpackFolderStream(cDataStream& stream)
{
    cByteReader in(stream);
    return UnpackLevel(in, 0);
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
