#pragma once

#include <cstdint>

// The engine's byte stream: all byte input and output goes through it.
class cDataStream {
public:
    enum Origin : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };
    // CopyFrom count meaning the whole source from its beginning.
    static constexpr uint64_t kWhole = ~uint64_t(0);

    virtual bool AtEnd() = 0;
    virtual uint64_t Size() = 0;
    virtual ~cDataStream() = default;
    virtual void Resize(uint64_t size) = 0;
    // Return the bytes transferred and advance the position by them.
    virtual uint32_t Read(void* buffer, uint32_t n) = 0;
    virtual uint32_t Write(const void* buffer, uint32_t n) = 0;
    // Returns the new position.
    virtual uint64_t Seek(int64_t offset, int origin) = 0;
    // Appends bytes read from the source at this stream's position, in
    // chunks of at most 1 MiB; kWhole copies the whole source.
    virtual void CopyFrom(cDataStream& source, uint64_t count);

protected:
    // How many bytes a CopyFrom of `count` takes from `source`: what is left
    // after its position, or all of it (rewound) for kWhole.
    static uint64_t BytesToCopy(cDataStream& source, uint64_t count);

public:
    uint64_t Tell() { return Seek(0, kSeekCurrent); }
};
