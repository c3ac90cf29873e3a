#pragma once
// The modules (program, shared libraries) mapped into this process, read
// from the system's map of the process without allocating, for the crash
// report.

#include <cstddef>
#include <cstdint>

namespace platform {

struct CrashModule {
    static constexpr size_t kPathSize = 512;

    uintptr_t start = 0; // the lowest address mapped from the file
    uintptr_t end = 0;   // one past the highest
    char path[kPathSize] = {};
};

// A fixed table: keep one as a static object, not on a signal stack.
class CrashModuleTable {
public:
    static constexpr size_t kCapacity = 256;

    // Reads the map of this process anew; false when it cannot be read.
    // Modules past the capacity are left out.
    bool Load();

    size_t Count() const { return mCount; }
    const CrashModule& At(size_t index) const { return mModules[index]; }
    // The module whose range holds the address; null for none.
    const CrashModule* Find(uintptr_t address) const;

private:
    void AddMapping(uintptr_t start, uintptr_t end, const char* path, size_t length);

    static constexpr size_t kReadBufferSize = 8192;

    CrashModule mModules[kCapacity];
    char mReadBuffer[kReadBufferSize];
    size_t mCount = 0;
};

} // namespace platform
