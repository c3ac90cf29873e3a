/*
 * Explains in words why a picture file can't be drawn, or is drawn only in part. PictureProblem
 * first tries to decode: a file that decodes is checked by PictureShortfall for missing rows, and
 * one that does not goes through tests ordered from precise to vague, where the first match gives
 * the message. An empty string means that no problem was found. LogPictureFailure writes such a
 * message to the log.
 */
#include "graphics/source/directx/picture_problem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "basic/source/byte_reader.h"
#include "basic/source/win32/log.h"
#include "graphics/source/directx/pvr_image.h"
#include "platform/d3dx/image_file.h"

namespace {

// PNG numbers are big-endian; the reader reads them byte by byte.
uint32_t PngNumber(cByteReader& reader)
{
    // Each byte pushes the earlier ones up by eight bits, so 00 00 01 00 gives 256.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | reader.U8();
    return value;
}

// Whether a PNG's chunks run out before its end chunk: the file was cut.
bool PngEndsEarly(const uint8_t* p, size_t size)
{
    cByteReader reader(p, size);
    // The chunks begin after the 8-byte signature, which the caller has already matched.
    reader.Seek(8);
    // The smallest chunk has 12 bytes: length, type and check value of 4 each, with no data. Fewer
    // bytes left means that no whole chunk follows.
    while (reader.Left() >= 12) {
        // The length covers the data alone. A header chunk of 13 data bytes takes 25 in all, so
        // the next chunk starts at 33. The sum below is made in 64 bits, so a length near the
        // 32-bit limit does not wrap.
        const uint32_t length = PngNumber(reader);
        const uint8_t* type = reader.Take(4);
        // Its data and check value.
        if (!reader.Skip(uint64_t(length) + 4))
            return true;
        // Compared only after the skip, so an end chunk whose own check value is missing still
        // counts as cut.
        if (std::memcmp(type, "IEND", 4) == 0)
            return false;
    }
    return true;
}

// The file's first bytes when they read as text: a script or a description
// saved under a picture's name.
std::string TextStart(const uint8_t* p, size_t size)
{
    // Only the first 16 characters are judged. One byte among them outside printable ASCII, tab
    // and line breaks makes the result empty, while later bytes are not looked at.
    std::string text;
    for (size_t i = 0; i < size && text.size() < 16; ++i) {
        if (p[i] == '\n' || p[i] == '\r' || p[i] == '\t')
            text += ' ';
        else if (p[i] >= 0x20 && p[i] < 0x7f)
            text += char(p[i]);
        else
            return std::string();
    }
    return text;
}

// TGA has no signature: a header of a kind the decoder reads, with a
// size, is taken for one. Gives that size.
bool LooksLikeTga(const uint8_t* p, size_t size, uint16_t& width, uint16_t& height)
{
    cByteReader header(p, size);
    header.Skip(1); // the id's length
    // Declarators are evaluated from left to right, so the reads follow the order of the bytes in
    // the file.
    const uint8_t map = header.U8(), kind = header.U8();
    header.Seek(12);
    width = header.U16();
    height = header.U16();
    const bool known = kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 10 || kind == 11;
    // The two bytes that must be left after the height complete the 18-byte header.
    return header.Ok() && header.Left() >= 2 && map <= 1 && known && width > 0 && height > 0;
}

} // namespace

std::string PictureShortfall(const void* data, size_t size)
{
    platform::DecodedImage image;
    if (!data || !platform::PeekImageFile(data, size, &image))
        return std::string();
    // Held in 64 bits so that the size products below do not overflow 32 bits.
    const uint64_t w = image.width(), h = image.height();
    cByteReader reader(data, size);
    uint64_t need = 0;
    const char* kind = "BMP";
    if (image.fileFormat == platform::ImageFileFormat::kBmp) {
        // The file header's data offset, then the info header from its size.
        reader.Seek(10);
        // The data offset at 10 and the info header's size at 14 lie next to each other, so one
        // seek serves both. The same goes for the depth at 28 and the compression at 30.
        const uint32_t offset = reader.U32();
        const uint32_t infoSize = reader.U32();
        reader.Seek(28);
        const uint16_t depth = reader.U16();
        const uint32_t compression = reader.U32();
        // A 14-byte file header and a 40-byte info header make 54. Shorter info headers lay out
        // their fields differently, so no verdict is given for them.
        if (size < 54 || infoSize < 40)
            return std::string();
        if (compression != 0 && compression != 3) // only plain rows have a size known from the header
            return std::string();
        // Rows are padded to a multiple of 4 bytes. With 3 pixels of 24 bits, (72 + 31) / 32 * 4
        // gives 12 bytes instead of 9, so two rows behind an offset of 54 need 78 bytes.
        need = uint64_t(offset) + (w * depth + 31) / 32 * 4 * h;
    } else if (image.fileFormat == platform::ImageFileFormat::kTga) {
        const uint8_t idSize = reader.U8();
        const uint8_t mapType = reader.U8();
        const uint8_t imageType = reader.U8();
        reader.Seek(5);
        const uint16_t mapLength = reader.U16();
        const uint8_t mapDepth = reader.U8();
        reader.Seek(16);
        const uint8_t depth = reader.U8();
        if (!reader.Ok() || (imageType != 2 && imageType != 3)) // only uncompressed rows have a known size
            return std::string();
        kind = "TGA";
        // Palette entries are rounded up to whole bytes: 256 entries of 24 bits take 768. A
        // palette is counted even for image types that do not use it, since it still lies before
        // the pixels.
        const uint64_t map = mapType == 1 ? uint64_t(mapLength) * ((mapDepth + 7) / 8) : 0;
        // For 100 x 50 pixels of 32 bits with no id and no palette this is 18 + 20000 = 20018
        // bytes.
        need = 18 + idSize + map + w * h * ((depth + 7) / 8);
    } else {
        return std::string();
    }
    // Extra bytes after the pixels are no problem, only missing ones are.
    if (need <= size)
        return std::string();
    return std::string("the ") + kind + " is cut short: its " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels need " + std::to_string(need) + " bytes, the file holds " + std::to_string(size) +
           "; the rows missing are drawn blank";
}

std::string PictureProblem(const void* data, size_t size)
{
    if (!data || size == 0)
        return "the file is empty";
    const auto* bytes = static_cast<const uint8_t*>(data);
    platform::DecodedImage image;
    // A file can decode and still lack rows, so success leads to the size check and not straight
    // to an empty answer.
    if (platform::DecodeImageFile(bytes, size, &image))
        return PictureShortfall(data, size);
    cPvrImage pvr;
    if (pvr.Parse(bytes, size))
        return std::string();
    const std::string held = std::to_string(size) + " bytes";
    const bool png = size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    // Comes before the general test below, which would otherwise give a less exact reason for a
    // cut PNG whose size can still be read.
    if (png && PngEndsEarly(bytes, size))
        return "the PNG is cut short: its " + held + " end before its last chunk";
    // Here the header gives a size but the decoding above has failed, so the fault lies in the
    // data behind it.
    if (platform::PeekImageFile(bytes, size, &image))
        return "its " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
               " pixels do not decode from its " + held + ": the data is damaged or cut short";
    if (png) {
        cByteReader header(bytes, size);
        // The signature takes 8 bytes and the chunk's length and type 4 each. If the file ends
        // before both numbers, the later tests go on.
        header.Seek(16); // the header chunk's width and height
        const uint32_t width = PngNumber(header), height = PngNumber(header);
        if (header.Ok())
            return "its PNG header is damaged (it declares " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels in " + held + ")";
    }
    if (size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0) {
        cByteReader header(bytes, size);
        header.Seek(12);
        // DDS stores the height before the width, so the order of these two reads matters.
        const uint32_t height = header.U32(), width = header.U32();
        header.Skip(8); // the pitch and the depth
        const uint32_t levels = header.U32();
        if (header.Ok())
            return "the DDS is damaged or cut short (it declares " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels and " + std::to_string(levels) + " levels in " + held + ")";
    }
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        cByteReader header(bytes, size);
        header.Seek(14);
        // The oldest info header holds 16-bit sizes; a negative height
        // stores the rows top first.
        const bool old = header.U32() == 12;
        // Both kinds fit in 64 bits, so even the lowest 32-bit height can be negated for the
        // message.
        const int64_t width = old ? header.U16() : header.I32();
        const int64_t height = old ? header.U16() : header.I32();
        if (header.Ok())
            return "its BMP header is damaged (it declares " + std::to_string(width) + " x " +
                   std::to_string(height < 0 ? -height : height) + " pixels in " + held + ")";
    }
    uint16_t tgaWidth = 0, tgaHeight = 0;
    // This check is weak, as it has no signature to go by, so it runs after the PNG, DDS and BMP
    // tests.
    if (LooksLikeTga(bytes, size, tgaWidth, tgaHeight))
        return "its TGA header is damaged (it declares " + std::to_string(tgaWidth) + " x " +
               std::to_string(tgaHeight) + " pixels in " + held + ")";
    if (size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return "the JPEG is damaged or cut short";
    // The size is not 0 here, so this can't match an empty range.
    if (std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; }))
        return "its " + held + " are all zeros, no picture";
    const std::string text = TextStart(bytes, size);
    if (!text.empty())
        return "it is text, no picture (it starts \"" + text + "\")";
    return "it is no PNG, JPEG, TGA, BMP, DDS or PVR picture, or its header is damaged";
}

void LogPictureFailure(const std::string& source, const std::string& problem)
{
    // Without a source the shorter format avoids a stray colon in front of the problem.
    if (source.empty())
        CF_LOG_ERROR("Loading image failed: %s; its objects are drawn without it\n", problem.c_str());
    else
        CF_LOG_ERROR("Loading image failed: %s: %s; its objects are drawn without it\n", source.c_str(),
                     problem.c_str());
}
