#pragma once
// Builds little-endian fixtures in the tests, so each shows the bytes of
// the file it stands for. The primitives are the engine's own writer's; the
// pieces here are what only fixtures lay out (tags, counted names, chunks).

#include "basic/source/byte_writer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter {
public:
    // The low byte, so a fixture may pass a wider value's piece.
    ByteWriter& U8(uint32_t v) { return Put(mOut.U8(static_cast<uint8_t>(v))); }
    ByteWriter& U16(uint32_t v) { return Put(mOut.U16(static_cast<uint16_t>(v))); }
    ByteWriter& U32(uint32_t v) { return Put(mOut.U32(v)); }
    ByteWriter& I32(int32_t v) { return Put(mOut.I32(v)); }
    ByteWriter& F32(float f) { return Put(mOut.F32(f)); }
    ByteWriter& Raw(const void* p, size_t n) { return Put(mOut.Raw(p, n)); }
    ByteWriter& Fill(size_t n, uint8_t value) { return Put(mOut.Fill(n, value)); }

    ByteWriter& Tag(const char* fourcc) { return Raw(fourcc, 4); }
    ByteWriter& Bytes(std::string_view text) { return Raw(text.data(), text.size()); }
    ByteWriter& Append(const std::vector<uint8_t>& more) { return Raw(more.data(), more.size()); }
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

    size_t Size() const { return mOut.Size(); }
    const std::vector<uint8_t>& Data() const { return mOut.Bytes(); }
    std::string Str() const { return std::string(Data().begin(), Data().end()); }

private:
    ByteWriter& Put(cByteWriter&) { return *this; }

    cByteWriter mOut;
};
