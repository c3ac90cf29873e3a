#pragma once
// Builds little-endian fixtures in the tests, so each shows the bytes of
// the file it stands for.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter {
public:
    // The low byte, so a fixture may pass a wider value's piece.
    ByteWriter& U8(uint32_t v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    ByteWriter& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    ByteWriter& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    ByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    ByteWriter& F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    ByteWriter& Tag(const char* fourcc) { return Raw(fourcc, 4); }
    ByteWriter& Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    ByteWriter& Bytes(std::string_view text) { return Raw(text.data(), text.size()); }
    ByteWriter& Append(const std::vector<uint8_t>& more) { return Raw(more.data(), more.size()); }
    ByteWriter& Fill(size_t n, uint8_t value)
    {
        bytes.insert(bytes.end(), n, value);
        return *this;
    }
    ByteWriter& Zeros(size_t n) { return Fill(n, 0); }
    // u32 byte count, then the bytes.
    ByteWriter& Name(std::string_view text) { return U32(static_cast<uint32_t>(text.size())).Bytes(text); }
    // u32 character count, then UTF-16 units.
    ByteWriter& Wide(std::u16string_view text)
    {
        U32(static_cast<uint32_t>(text.size()));
        for (char16_t c : text)
            U16(c);
        return *this;
    }
    // A RIFF chunk with the size as given (it need not match), no padding.
    ByteWriter& Chunk(const char* id, uint32_t size, const std::vector<uint8_t>& body)
    {
        return Tag(id).U32(size).Append(body);
    }
    // A RIFF chunk as a writer lays it out: its size, then padded to even.
    ByteWriter& Chunk(const char* id, const std::vector<uint8_t>& body)
    {
        Chunk(id, static_cast<uint32_t>(body.size()), body);
        return body.size() & 1 ? U8(0) : *this;
    }

    size_t Size() const { return bytes.size(); }
    std::string Str() const { return std::string(bytes.begin(), bytes.end()); }

    std::vector<uint8_t> bytes;
};
