#include "platform/d3dx/image_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

#include "platform/gpu/format_info.h"
#include "platform/gpu/texel_codec.h"

namespace platform {

namespace {

enum class Kind { kNone, kPng, kJpg, kBmp, kTga, kDds };

// The kinds are told apart by their signatures; TGA has none, so a header
// that a TGA reader would accept is checked field by field.
bool LooksLikeTga(const uint8_t* p, size_t size)
{
    if (size < 18)
        return false;
    uint8_t colour_map = p[1], type = p[2], bits = p[16];
    if (colour_map > 1)
        return false;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return false;
    if ((type == 1 || type == 9) != (colour_map == 1))
        return false;
    if (colour_map == 1 && p[7] != 8 && p[7] != 15 && p[7] != 16 && p[7] != 24 && p[7] != 32)
        return false;
    uint32_t width = p[12] | p[13] << 8, height = p[14] | p[15] << 8;
    if (width == 0 || height == 0)
        return false;
    if (colour_map == 1)
        return bits == 8 || bits == 16;
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

Kind Identify(const uint8_t* p, size_t size)
{
    if (size >= 8 && memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0)
        return Kind::kPng;
    if (size >= 3 && p[0] == 0xff && p[1] == 0xd8 && p[2] == 0xff)
        return Kind::kJpg;
    if (size >= 14 && p[0] == 'B' && p[1] == 'M')
        return Kind::kBmp;
    if (size >= 4 && memcmp(p, "DDS ", 4) == 0)
        return Kind::kDds;
    if (LooksLikeTga(p, size))
        return Kind::kTga;
    return Kind::kNone;
}

ImageFileFormat FileFormat(Kind kind)
{
    switch (kind) {
    case Kind::kJpg: return ImageFileFormat::kJpg;
    case Kind::kBmp: return ImageFileFormat::kBmp;
    case Kind::kTga: return ImageFileFormat::kTga;
    case Kind::kDds: return ImageFileFormat::kDds;
    default: return ImageFileFormat::kPng;
    }
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The decoder trusts a PNG's chunk lengths and grows its buffer to what
// they declare before reading, and copies from a null buffer for an empty
// first IDAT chunk. So every chunk up to IEND must lie inside the bytes, and
// empty IDAT chunks (which carry nothing) are left out of `kept`, which then
// holds the file to decode; it stays empty when the file can be taken as is.
bool CheckPngChunks(const uint8_t* p, size_t size, std::vector<uint8_t>* kept)
{
    size_t at = 8;
    bool first = true;
    for (;;) {
        if (size - at < 12)
            return false;
        const uint32_t length = BigEndian32(p + at);
        if (length > size - at - 12)
            return false;
        const bool header = memcmp(p + at + 4, "IHDR", 4) == 0;
        if (first != header || (header && length != 13))
            return false;
        first = false;
        const bool empty_data = length == 0 && memcmp(p + at + 4, "IDAT", 4) == 0;
        if (empty_data && kept->empty())
            kept->assign(p, p + at);
        if (!empty_data && !kept->empty())
            kept->insert(kept->end(), p + at, p + at + 12 + length);
        at += 12 + size_t{length};
        if (memcmp(p + at - 8 - length, "IEND", 4) == 0)
            return true;
    }
}

// Whether a file of `size` bytes can hold the pixels its header declares:
// the decoders allocate and fill the declared size whatever follows, so a
// few hundred bytes would take seconds and hundreds of megabytes. The
// bounds are the densest each format codes: 128 pixels in a 2-byte TGA run,
// 8 pixels a byte in BMP, and the deflate limit of 1032 to 1 at 8 pixels a
// byte in PNG. JPEG is not bounded: progressive files code whole runs of
// blocks in a few bits.
bool DeclaredSizeFits(Kind kind, const uint8_t* p, size_t size, uint64_t pixels)
{
    switch (kind) {
    case Kind::kTga: return pixels <= 64 * uint64_t(size);
    case Kind::kBmp: return pixels <= 8 * uint64_t(size);
    case Kind::kPng: return pixels <= 8 * 1032 * uint64_t(size);
    default: return p != nullptr;
    }
}

bool DecodeOrPeek(const void* data, size_t size, bool pixels, DecodedImage* out)
{
    if (!data || !out || size == 0)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    Kind kind = Identify(bytes, size);
    if (kind == Kind::kNone)
        return false;
    if (kind == Kind::kDds)
        return DecodeDds(bytes, size, pixels, out);
    std::vector<uint8_t> kept;
    if (kind == Kind::kPng) {
        if (!CheckPngChunks(bytes, size, &kept))
            return false;
        if (!kept.empty()) {
            bytes = kept.data();
            size = kept.size();
        }
    }
    if (size > INT_MAX)
        return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels))
        return false;
    if (w <= 0 || h <= 0 || uint32_t(w) > kMaxImageExtent || uint32_t(h) > kMaxImageExtent)
        return false;
    if (!DeclaredSizeFits(kind, bytes, size, uint64_t(w) * uint64_t(h)))
        return false;
    out->format = Format::kA8R8G8B8;
    out->fileFormat = FileFormat(kind);
    out->levels.assign(1, {});
    ImageLevel& level = out->levels[0];
    level.width = static_cast<uint32_t>(w);
    level.height = static_cast<uint32_t>(h);
    level.pitch = level.width * 4;
    if (!pixels)
        return true;
    stbi_uc* rgba = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!rgba)
        return false;
    if (uint32_t(w) != level.width || uint32_t(h) != level.height) {
        stbi_image_free(rgba);
        return false;
    }
    level.bytes.assign(rgba, rgba + size_t{level.pitch} * level.height);
    stbi_image_free(rgba);
    for (size_t i = 0; i < level.bytes.size(); i += 4)
        std::swap(level.bytes[i], level.bytes[i + 2]);
    return true;
}

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

} // namespace

bool DecodeImageFile(const void* data, size_t size, DecodedImage* out)
{
    return DecodeOrPeek(data, size, true, out);
}

bool PeekImageFile(const void* data, size_t size, DecodedImage* out)
{
    return DecodeOrPeek(data, size, false, out);
}

bool EncodeImageFile(const DecodedImage& image, ImageFileFormat format, std::vector<uint8_t>* out)
{
    if (!out || image.levels.empty())
        return false;
    out->clear();
    if (format == ImageFileFormat::kDds)
        return EncodeDds(image, out);
    const ImageLevel& level = image.levels[0];
    if (level.width > kMaxImageExtent || level.height > kMaxImageExtent)
        return false;
    std::vector<uint8_t> rgba(size_t{level.width} * level.height * 4);
    if (!DecodeToBgra(image.format, level.bytes.data(), level.pitch, level.width, level.height, rgba.data())) {
        return false;
    }
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::swap(rgba[i], rgba[i + 2]);
    int w = static_cast<int>(level.width), h = static_cast<int>(level.height);
    int ok = 0;
    switch (format) {
    case ImageFileFormat::kPng: ok = stbi_write_png_to_func(AppendBytes, out, w, h, 4, rgba.data(), w * 4); break;
    case ImageFileFormat::kBmp: ok = stbi_write_bmp_to_func(AppendBytes, out, w, h, 4, rgba.data()); break;
    case ImageFileFormat::kTga: ok = stbi_write_tga_to_func(AppendBytes, out, w, h, 4, rgba.data()); break;
    case ImageFileFormat::kJpg: ok = stbi_write_jpg_to_func(AppendBytes, out, w, h, 4, rgba.data(), 90); break;
    case ImageFileFormat::kDds: break;
    }
    return ok != 0 && !out->empty();
}

} // namespace platform
