#pragma once
// The faulting thread's call stack and the symbols of its addresses.

#include <cstddef>
#include <cstdint>

namespace platform {

// Loads what the stack walk needs (the unwinder library) while allocating
// is still safe.
void PrepareCrashStack();

// The return addresses of the calling thread's stack, innermost first;
// the count filled.
int CaptureCrashStack(uintptr_t* frames, int capacity);

struct CrashSymbol {
    const char* name = nullptr;       // null when the address has none
    uintptr_t address = 0;            // where the symbol starts
    const char* modulePath = nullptr; // null when no module holds the address
};

// The nearest exported symbol at or before the address, and its module.
bool FindCrashSymbol(uintptr_t address, CrashSymbol* out);

// Copies bytes of this process's memory as they are, for the stack dump;
// the caller guards against unreadable memory (RunCrashGuarded).
void CopyCrashMemory(uintptr_t address, uint8_t* out, size_t count);

} // namespace platform
