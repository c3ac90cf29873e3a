#pragma once

// Textures from image files in memory, and textures saved as image files.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx/image_file.h"
#include "platform/gpu/gpu_device.h"

namespace platform {

// Size requests: both defaults take the image's exact size (never rounded
// to a power of two).
inline constexpr uint32_t kImageSizeDefault = 0xffffffff;
inline constexpr uint32_t kImageSizeDefaultNonPow2 = 0xfffffffe;
// Level requests: 0 or the default make a full chain (the file's levels for
// DDS, box-filtered levels otherwise).
inline constexpr uint32_t kImageLevelsDefault = 0xffffffff;
// Filters: images are never scaled; a texture larger than the image keeps
// the image at its top-left with transparent black around it.
inline constexpr uint32_t kImageFilterNone = 1;
inline constexpr uint32_t kImageFilterDefault = 0xffffffff;

struct ImageInfo {
    uint32_t width = 0, height = 0, depth = 1, mipLevels = 0;
    Format format = Format::kUnknown;
    ResourceType resourceType = ResourceType::kTexture;
    ImageFileFormat fileFormat = ImageFileFormat::kPng;
};

GpuResult GetImageInfoFromFileInMemory(const void* data, size_t size, ImageInfo* info);

// `format` kUnknown keeps the file's format (A8R8G8B8 for everything but
// DDS). A non-zero colour key makes pixels of exactly that ARGB value
// transparent black. kInvalidData for data that is no supported image, so
// callers can try their own readers.
GpuResult CreateTextureFromFileInMemoryEx(GpuDevice& device, const void* data, size_t size, uint32_t width,
                                          uint32_t height, uint32_t mip_levels, uint32_t usage, Format format,
                                          Pool pool, uint32_t filter, uint32_t mip_filter, uint32_t color_key,
                                          ImageInfo* info, std::shared_ptr<GpuTexture>* out);

// Level 0 of a texture as an image file.
GpuResult SaveTextureToFileInMemory(ImageFileFormat format, GpuTexture& texture, std::vector<uint8_t>* out);

} // namespace platform
