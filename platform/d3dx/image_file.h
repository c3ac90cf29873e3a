#pragma once

// Image files in memory: decoding PNG, JPEG, TGA, BMP (stb_image) and DDS
// (our own reader), and encoding a decoded image back into a file.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu/gpu_types.h"

namespace platform {

enum class ImageFileFormat : uint32_t { kBmp = 0, kJpg = 1, kTga = 2, kPng = 3, kDds = 4 };

struct ImageLevel {
    uint32_t width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> bytes; // rows (block rows for DXT) of `pitch` bytes, top first
};

struct DecodedImage {
    Format format = Format::kUnknown;
    ImageFileFormat fileFormat = ImageFileFormat::kPng;
    std::vector<ImageLevel> levels;
    uint32_t width() const { return levels.empty() ? 0 : levels[0].width; }
    uint32_t height() const { return levels.empty() ? 0 : levels[0].height; }
};

// Largest width or height accepted from a file.
inline constexpr uint32_t kMaxImageExtent = 16384;
// Most mip levels read from a DDS file.
inline constexpr uint32_t kMaxImageLevels = 16;

// Decodes a whole file. DDS keeps its format (DXT1/3/5 or a format its bit
// masks name; other masks decode to A8R8G8B8) and its mip levels; the other
// kinds give one A8R8G8B8 level (bytes B, G, R, A; alpha 255 where the file
// has none). False for anything else, truncated or oversized data included.
bool DecodeImageFile(const void* data, size_t size, DecodedImage* out);
// Only the header: format, size and level count.
bool PeekImageFile(const void* data, size_t size, DecodedImage* out_without_pixels);

// DDS alone (the reader behind DecodeImageFile).
bool DecodeDds(const uint8_t* data, size_t size, bool pixels, DecodedImage* out);
// A DDS file of the image: DXT1/3/5 by code, uncompressed formats by masks.
bool EncodeDds(const DecodedImage& image, std::vector<uint8_t>* out);

// Level 0 of an image as a file of the given kind (the image is converted
// to B, G, R, A first). JPEG at quality 90.
bool EncodeImageFile(const DecodedImage& image, ImageFileFormat format, std::vector<uint8_t>* out);

} // namespace platform
