/*
 * Turns the text of the process's memory map into a fixed table with one address range per file.
 * Load reads the text in pieces into a member buffer, ParseMapsLine splits each complete line, and
 * AddMapping either widens the entry of a path already known or adds a new one. Find then searches
 * the finished table, so its answers are as old as the last Load.
 */
#include "platform/crash/crash_modules.h"

#include "platform/crash/crash_file.h"

#include <cerrno>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kMapsPath[] = "/proc/self/maps";

// Compares the terminated text a with b, which has a length and no terminator. If a is shorter,
// its terminator differs from b's character and ends the loop, so nothing past the end of a is
// read.
bool SamePath(const char* a, const char* b, size_t bLength)
{
    size_t i = 0;
    for (; i < bLength; ++i)
        if (a[i] != b[i])
            return false;
    return a[i] == '\0';
}

// "start-end perms offset device inode   path": the two addresses and where
// the path starts; false for a line of another shape.
bool ParseMapsLine(const char* line, size_t length, uintptr_t* start, uintptr_t* end, size_t* pathAt)
{
    size_t i = 0;
    auto hex = [&](uintptr_t* out) {
        uintptr_t value = 0;
        const size_t first = i;
        for (; i < length; ++i) {
            const char c = line[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                break;
            value = value * 16 + static_cast<uintptr_t>(digit);
        }
        *out = value;
        return i > first;
    };
    if (!hex(start) || i >= length || line[i] != '-')
        return false;
    ++i;
    if (!hex(end))
        return false;
    // Four more fields separated by blanks, then the path after blanks.
    for (int field = 0; field < 4; ++field) {
        // In "1000-2000 r-xp 0 08:01 77   /lib/a.so" the rounds pass "r-xp", "0", "08:01" and
        // "77". On a line without a path, i stops at the length and the caller gets an empty path.
        while (i < length && line[i] == ' ')
            ++i;
        while (i < length && line[i] != ' ')
            ++i;
    }
    while (i < length && line[i] == ' ')
        ++i;
    *pathAt = i;
    return true;
}

} // namespace

void CrashModuleTable::AddMapping(uintptr_t start, uintptr_t end, const char* path, size_t length)
{
    // Files (the program and its libraries) and the kernel's own library;
    // heaps, stacks and anonymous memory are no modules.
    const bool isFile = length > 0 && path[0] == '/';
    const bool isVdso = length == 6 && SamePath("[vdso]", path, length);
    if (!isFile && !isVdso)
        return;
    for (size_t i = 0; i < mCount; ++i) {
        CrashModule& module = mModules[i];
        // The path is compared at the length it would be stored with, otherwise a path of 512
        // characters or more would never match its own cut entry. Mappings 0x1000-0x2000 and
        // 0x2000-0x5000 of one file become 0x1000-0x5000.
        if (SamePath(module.path, path, length < CrashModule::kPathSize ? length : CrashModule::kPathSize - 1)) {
            if (start < module.start)
                module.start = start;
            if (end > module.end)
                module.end = end;
            return;
        }
    }
    if (mCount >= kCapacity)
        return;
    CrashModule& module = mModules[mCount++];
    module.start = start;
    module.end = end;
    const size_t copied = length < CrashModule::kPathSize ? length : CrashModule::kPathSize - 1;
    for (size_t i = 0; i < copied; ++i)
        module.path[i] = path[i];
    module.path[copied] = '\0';
}

bool CrashModuleTable::Load()
{
    // Emptied before the open, so a failed Load leaves no entries from an earlier one.
    mCount = 0;
    const int fd = CrashOpenRead(kMapsPath);
    if (fd < 0)
        return false;

    // Whole lines are parsed from the buffer; a line longer than the buffer
    // is skipped up to its end.
    char* const buffer = mReadBuffer;
    size_t filled = 0;
    bool skipping = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer + filled, kReadBufferSize - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
        size_t lineStart = 0;
        for (size_t i = 0; i < filled; ++i) {
            if (buffer[i] != '\n')
                continue;
            if (!skipping) {
                uintptr_t start, end;
                size_t pathAt;
                const size_t length = i - lineStart;
                if (ParseMapsLine(buffer + lineStart, length, &start, &end, &pathAt))
                    AddMapping(start, end, buffer + lineStart + pathAt, length - pathAt);
            }
            skipping = false;
            lineStart = i + 1;
        }
        // A full buffer without a line end is thrown away, and skipping makes the rest of that
        // line be ignored too. Emptying it also leaves room for the next read, which with a size
        // of 0 would return 0 and look like the end of the file.
        if (lineStart == 0 && filled == kReadBufferSize) {
            skipping = true;
            filled = 0;
            continue;
        }
        // The unfinished last line moves to the front, where the next read continues it.
        for (size_t i = lineStart; i < filled; ++i)
            buffer[i - lineStart] = buffer[i];
        filled -= lineStart;
    }
    CrashCloseFile(fd);
    return true;
}

const CrashModule* CrashModuleTable::Find(uintptr_t address) const
{
    // The end is exclusive: a module at 0x1000-0x3000 holds 0x2FFF but not 0x3000. Gaps between a
    // file's mappings count as part of it.
    for (size_t i = 0; i < mCount; ++i)
        if (address >= mModules[i].start && address < mModules[i].end)
            return &mModules[i];
    return nullptr;
}

} // namespace platform
