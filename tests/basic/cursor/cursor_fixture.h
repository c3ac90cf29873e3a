/*
 * Builds the bytes in layers: a bitmap becomes the data of a directory picture, a directory makes
 * a cursor file, and cursor files become the frames of an animation. Nothing compares the layers
 * with each other, so a test can state sizes, step counts or flags that disagree with the data.
 * The pixel and mask vectors are read by index without a check, so a filled one needs width *
 * height values.
 */
#pragma once
// Cursor files built in code: icon bitmaps, cursor directories and animated
// cursors, laid out as the file formats have them.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/byte_writer.h"

namespace cursor_fixture {

using Bytes = std::vector<uint8_t>;

using ::ByteWriter;

// A bitmap as icons hold it. Pixels top row first: palette indices up to 8
// bits, 0xAARRGGBB above. mask: 1 = transparent, top row first; empty for
// no mask.
struct Dib {
    int32_t width = 2;
    int32_t height = 2;
    uint32_t bits = 32;
    std::vector<uint32_t> palette; // 0x00RRGGBB
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;
};

inline Bytes MakeDib(const Dib& d)
{
    ByteWriter w;
    // Icon bitmaps state twice the height because the mask rows follow the colour rows. It is
    // doubled even when no mask is written.
    w.U32(40).U32(static_cast<uint32_t>(d.width)).U32(static_cast<uint32_t>(d.height * 2)).U16(1).U16(d.bits);
    w.U32(0).U32(0).U32(0).U32(0).U32(static_cast<uint32_t>(d.palette.size())).U32(0);
    for (uint32_t c : d.palette)
        w.U8(c).U8(c >> 8).U8(c >> 16).U8(0);
    // Rows are padded to 4 bytes: 2 pixels of 24 bits are 48 bits, (48 + 31) / 32 gives 2 words,
    // so 8 bytes.
    const size_t stride = (static_cast<size_t>(d.width) * d.bits + 31) / 32 * 4;
    for (int32_t y = d.height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int32_t x = 0; x < d.width; ++x) {
            const uint32_t p = d.pixels[static_cast<size_t>(y * d.width + x)];
            if (d.bits >= 24) {
                const size_t at = static_cast<size_t>(x) * (d.bits / 8);
                row[at] = static_cast<uint8_t>(p);
                row[at + 1] = static_cast<uint8_t>(p >> 8);
                row[at + 2] = static_cast<uint8_t>(p >> 16);
                if (d.bits == 32)
                    row[at + 3] = static_cast<uint8_t>(p >> 24);
            } else {
                const size_t bit = static_cast<size_t>(x) * d.bits;
                // The leftmost pixel takes the highest bits. At 4 bits pixel 0 is shifted by 4 and
                // pixel 1 by 0, so indices 1 and 2 give 0x12.
                row[bit / 8] |= static_cast<uint8_t>(p << (8 - d.bits - bit % 8));
            }
        }
        w.Append(row);
    }
    if (!d.mask.empty()) {
        const size_t maskStride = (static_cast<size_t>(d.width) + 31) / 32 * 4;
        for (int32_t y = d.height - 1; y >= 0; --y) {
            Bytes row(maskStride, 0);
            for (int32_t x = 0; x < d.width; ++x)
                if (d.mask[static_cast<size_t>(y * d.width + x)])
                    row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            w.Append(row);
        }
    }
    return w.Data();
}

struct Picture {
    uint8_t width = 2; // as the directory says it (0 for 256)
    uint8_t height = 2;
    uint16_t hotX = 0;
    uint16_t hotY = 0;
    Bytes data;
};

// type 2: cursor, 1: icon.
inline Bytes MakeDirectory(const std::vector<Picture>& pictures, uint16_t type = 2)
{
    ByteWriter w;
    w.U16(0).U16(type).U16(static_cast<uint32_t>(pictures.size()));
    // Picture data starts after the 6 byte header and 16 bytes per entry, at 54 for three
    // pictures. The data has to be appended in the order of the entries, or the offsets would
    // point at the wrong picture.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
    for (const Picture& p : pictures) {
        w.U8(p.width).U8(p.height).U8(0).U8(0).U16(p.hotX).U16(p.hotY);
        w.U32(static_cast<uint32_t>(p.data.size())).U32(offset);
        offset += static_cast<uint32_t>(p.data.size());
    }
    for (const Picture& p : pictures)
        w.Append(p.data);
    return w.Data();
}

// A 32-bit cursor of one colour, size by size.
inline Bytes SolidCursor(int32_t size, uint32_t argb, uint16_t hotX = 0, uint16_t hotY = 0)
{
    Dib d;
    d.width = d.height = size;
    d.pixels.assign(static_cast<size_t>(size * size), argb);
    // A size of 256 becomes 0 in the cast, which is how the directory writes 256.
    return MakeDirectory({{static_cast<uint8_t>(size), static_cast<uint8_t>(size), hotX, hotY, MakeDib(d)}});
}

struct Ani {
    std::vector<Bytes> frames; // cursor files
    uint32_t steps = 0;        // in the header
    uint32_t displayRate = 6;  // sixtieths of a second
    uint32_t flags = 1;        // 1 frames are icons, 2 a sequence follows
    std::vector<uint32_t> rates;
    std::vector<uint32_t> sequence;
};

// Filling the sequence writes its chunk but does not set flag 2, so the caller has to set both.
inline Bytes MakeAni(const Ani& a)
{
    ByteWriter header;
    // Nine 32-bit fields make 36 bytes, and the first field is that size itself.
    header.U32(36).U32(static_cast<uint32_t>(a.frames.size())).U32(a.steps).U32(0).U32(0).U32(0).U32(1);
    header.U32(a.displayRate).U32(a.flags);
    ByteWriter body;
    body.Tag("ACON").Chunk("anih", header.Data());
    if (!a.rates.empty()) {
        ByteWriter rates;
        for (uint32_t r : a.rates)
            rates.U32(r);
        body.Chunk("rate", rates.Data());
    }
    if (!a.sequence.empty()) {
        ByteWriter sequence;
        for (uint32_t s : a.sequence)
            sequence.U32(s);
        body.Chunk("seq ", sequence.Data());
    }
    ByteWriter frames;
    frames.Tag("fram");
    for (const Bytes& f : a.frames)
        frames.Chunk("icon", f);
    body.Chunk("LIST", frames.Data());
    ByteWriter file;
    // The RIFF size counts what follows it, from ACON on, so the body has to be complete before
    // the size is written.
    file.Tag("RIFF").U32(static_cast<uint32_t>(body.Data().size())).Append(body.Data());
    return file.Data();
}

} // namespace cursor_fixture
