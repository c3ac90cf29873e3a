#pragma once

#include "basic/source/pod_array.h"
#include "basic/source/win32/data_stream.h"

#include <stdexcept>

// Growable in-memory stream; below 4 GiB. The buffer grows exactly to the
// size needed: writers that know their final size reserve it first.
class cMemoryStream : public cDataStream {
public:
    cMemoryStream() = default;
    explicit cMemoryStream(uint32_t size); // contents unspecified, position 0
    cMemoryStream(const cMemoryStream& other);
    explicit cMemoryStream(cDataStream& whole); // position 0 afterwards
    cMemoryStream& operator=(const cMemoryStream& other);

    bool AtEnd() override { return mPosition >= mSize; }
    uint64_t Size() override { return mSize; }
    void Resize(uint64_t size) override;
    uint32_t Read(void* buffer, uint32_t n) override;
    uint32_t Write(const void* buffer, uint32_t n) override;
    // Clamped to [0, size]; an unknown origin leaves the position.
    uint64_t Seek(int64_t offset, int origin) override;
    // Grows by the bytes actually read from the source.
    void CopyFrom(cDataStream& source, uint64_t count) override;

    // Replaces the contents by the whole other stream; position 0.
    void LoadFrom(cDataStream& source);
    void Reserve(uint32_t n);

    char* GetData() { return mBuffer.GetData(); }
    const char* GetData() const { return mBuffer.GetData(); }
    uint32_t GetSize() const { return mSize; }
    uint32_t GetPosition() const { return mPosition; }
    uint32_t GetCapacity() const { return mBuffer.GetCapacity(); }

private:
    cPodArray<char> mBuffer;
    uint32_t mSize = 0;
    uint32_t mPosition = 0;
};

// What a strict stream throws when a read comes up short.
class cStreamReadError : public std::runtime_error {
public:
    cStreamReadError() : std::runtime_error("") {}
};

// A memory stream whose reads throw cStreamReadError when fewer bytes remain
// than asked for, so a truncated file raises instead of giving partial
// records.
class cStrictMemoryStream : public cMemoryStream {
public:
    using cMemoryStream::cMemoryStream;
    uint32_t Read(void* buffer, uint32_t n) override;
};

// The 64-bit sum of the bytes from the position to the end; the position
// does not move.
uint64_t MemoryStreamChecksum(const cMemoryStream& stream);
