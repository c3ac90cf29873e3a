/*
 * Collects return addresses with backtrace, names them with dladdr and copies raw memory byte by
 * byte. PrepareCrashStack belongs before any fault, since the first backtrace may allocate. The
 * other functions write into storage the caller provides.
 */
#include "platform/crash/crash_stack.h"

#include <dlfcn.h>
#include <execinfo.h>

namespace platform {

void PrepareCrashStack()
{
    // The first walk loads the unwinder, which allocates.
    void* frames[4];
    ::backtrace(frames, 4);
}

int CaptureCrashStack(uintptr_t* frames, int capacity)
{
    if (capacity <= 0)
        return 0;
    constexpr int kMax = 128;
    void* raw[kMax];
    // At most 128 addresses are taken: a capacity of 200 gives no more than 128, one of 50 no more
    // than 50.
    const int n = ::backtrace(raw, capacity < kMax ? capacity : kMax);
    for (int i = 0; i < n; ++i)
        frames[i] = reinterpret_cast<uintptr_t>(raw[i]);
    return n;
}

bool FindCrashSymbol(uintptr_t address, CrashSymbol* out)
{
    Dl_info info{};
    *out = CrashSymbol();
    if (::dladdr(reinterpret_cast<void*>(address), &info) == 0)
        return false;
    // A module without a fitting symbol still counts as found, with a null name and address 0.
    out->modulePath = info.dli_fname;
    out->name = info.dli_sname;
    out->address = reinterpret_cast<uintptr_t>(info.dli_saddr);
    return true;
}

// Whatever lies there is read: the sanitizer's poisoned stack slots too.
__attribute__((no_sanitize("address"))) void CopyCrashMemory(uintptr_t address, uint8_t* out, size_t count)
{
    // volatile keeps the compiler from turning the loop into a memcpy call, which the sanitizer
    // would check.
    const volatile uint8_t* source = reinterpret_cast<const volatile uint8_t*>(address);
    for (size_t i = 0; i < count; ++i)
        out[i] = source[i];
}

} // namespace platform
