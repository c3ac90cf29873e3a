/*
 * Appends values to one byte vector, and each method returns the writer itself so that a fixture
 * reads as a single chain of calls.
 */
#pragma once
// Builds little-endian fixtures in the tests, so each shows its bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteWriter {
public:
    ByteWriter& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    ByteWriter& U32(uint32_t v)
    {
        // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    ByteWriter& F32(float f)
    {
        // Copying the bits keeps the exact float pattern: 1.0f becomes 0x3F800000.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    ByteWriter& Str(const std::string& s)
    {
        // The length goes in front and no terminating zero follows.
        U32(uint32_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& Zeros(size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }

    std::vector<uint8_t> bytes;
};
