#pragma once

// Little-endian byte reading and writing for the effect file. The reader
// checks every read against the bytes left: a read past the end yields 0
// and marks the reader failed, so a caller checks once at the end.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace flume {

class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}

    bool Failed() const { return mFailed; }
    size_t Position() const { return mPos; }
    size_t Left() const { return mBytes.size() - mPos; }

    bool Seek(uint64_t pos)
    {
        if (pos > mBytes.size())
            return Fail();
        mPos = static_cast<size_t>(pos);
        return true;
    }

    bool Skip(uint64_t n) { return Seek(mPos + n); }

    // True when count items of itemSize bytes fit in what is left.
    bool Fits(uint64_t count, uint64_t itemSize)
    {
        if (itemSize != 0 && count > Left() / itemSize)
            return Fail();
        return true;
    }

    uint32_t U32()
    {
        uint8_t b[4] = {};
        Read(b, 4);
        return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
               static_cast<uint32_t>(b[3]) << 24;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32()
    {
        const uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    uint8_t U8()
    {
        uint8_t b = 0;
        Read(&b, 1);
        return b;
    }

    bool Bytes(std::vector<uint8_t>* out, uint64_t n)
    {
        out->clear();
        if (!Fits(n, 1))
            return false;
        out->assign(mBytes.begin() + static_cast<std::ptrdiff_t>(mPos),
                    mBytes.begin() + static_cast<std::ptrdiff_t>(mPos + n));
        mPos += static_cast<size_t>(n);
        return true;
    }

    // A terminated string in a fixed field; without a terminator the text
    // keeps at most maxLength characters.
    std::string Text(size_t fieldSize, size_t maxLength)
    {
        if (!Fits(fieldSize, 1))
            return std::string();
        const char* start = reinterpret_cast<const char*>(mBytes.data() + mPos);
        size_t n = 0;
        while (n < fieldSize && n < maxLength && start[n] != 0)
            ++n;
        mPos += fieldSize;
        return std::string(start, n);
    }

private:
    bool Fail()
    {
        mFailed = true;
        return false;
    }

    void Read(uint8_t* out, size_t n)
    {
        if (Left() < n) {
            Fail();
            mPos = mBytes.size();
            return;
        }
        std::memcpy(out, mBytes.data() + mPos, n);
        mPos += n;
    }

    const std::vector<uint8_t>& mBytes;
    size_t mPos = 0;
    bool mFailed = false;
};

class ByteWriter {
public:
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    uint32_t Position() const { return static_cast<uint32_t>(mBytes.size()); }

    void U32(uint32_t v)
    {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        mBytes.insert(mBytes.end(), b, b + 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        U32(u);
    }
    void U8(uint8_t v) { mBytes.push_back(v); }
    void Raw(const void* data, size_t n)
    {
        if (n == 0)
            return;
        const auto* b = static_cast<const uint8_t*>(data);
        mBytes.insert(mBytes.end(), b, b + n);
    }
    // A terminated string in a zero-filled field of fieldSize bytes.
    void Text(const std::string& text, size_t fieldSize)
    {
        const size_t n = std::min(text.size(), fieldSize - 1);
        mBytes.insert(mBytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
        mBytes.insert(mBytes.end(), fieldSize - n, 0);
    }
    // Writes v over the four bytes at pos.
    void PatchU32(uint32_t pos, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            mBytes[pos + static_cast<uint32_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }

private:
    std::vector<uint8_t> mBytes;
};

} // namespace flume
