#pragma once

#include "basic/source/critical_section.h"
#include "basic/source/win32/data_stream.h"

#include <cstdint>

// A read-only window onto a range of a shared parent stream (a pack file).
// Each read seeks the parent under the lock, so entries of one pack can be
// read from several threads. Offsets are 64-bit.
class cSubDataStream : public cDataStream {
public:
    cSubDataStream() = default;
    cSubDataStream(cDataStream* parent, cCriticalSection* lock, uint64_t offset, uint64_t size);

    bool AtEnd() override { return mPosition >= mSize; }
    uint64_t Size() override { return mSize; }
    void Resize(uint64_t) override {}
    // At most what is left of the range; 0 without a parent.
    uint32_t Read(void* buffer, uint32_t n) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    // Clamped to 0..size; an unknown origin leaves the position.
    uint64_t Seek(int64_t offset, int origin) override;

    cCriticalSection* GetLock() const { return mLock; }
    uint64_t GetOffset() const { return mOffset; }

private:
    cDataStream* mParent = nullptr;    // not owned
    cCriticalSection* mLock = nullptr; // not owned
    uint64_t mOffset = 0;
    uint64_t mSize = 0;
    uint64_t mPosition = 0;
};
