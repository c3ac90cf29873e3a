#pragma once
// A by-value read window onto a range of a shared stream. Sound decoders
// each keep their own copy, so every reader has its own position; reads
// take the stream's lock (a pack's lock when the sound lives in a pack).

#include <cstdint>

class cCriticalSection;
class cDataStream;

class cDataWindow {
public:
    enum Origin : int { kBegin = 0, kCurrent = 1, kEnd = 2 };

    // Empty: no stream, nothing to read.
    cDataWindow() = default;
    // Position 0. The size is cut to what the stream really holds past the
    // offset, so a file shorter than its headers claim still ends.
    cDataWindow(cDataStream* stream, cCriticalSection* lock, int32_t offset, int32_t size);

    // Origin kEnd counts from size + offset. Clamped to 0..size; returns the
    // new position.
    int32_t Seek(int64_t offset, int origin);
    // Up to n bytes from the position; returns the bytes read (0 without a
    // stream).
    uint32_t Read(void* buffer, uint64_t n);

    // Shortens the window (never lengthens it); the position stays inside.
    void Cut(int64_t size);

    int32_t GetPosition() const { return mPosition; }
    int32_t GetSize() const { return mSize; }
    int32_t GetOffset() const { return mOffset; }
    bool AtEnd() const { return mPosition >= mSize; }
    cDataStream* GetStream() const { return mStream; }
    cCriticalSection* GetLock() const { return mLock; }

private:
    cDataStream* mStream = nullptr; // not owned
    cCriticalSection* mLock = nullptr;
    int32_t mOffset = 0;
    int32_t mSize = 0;
    int32_t mPosition = 0;
};
