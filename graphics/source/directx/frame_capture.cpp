/*
 * Reads the back buffer into a one-level image in memory and, as a separate step, encodes an image
 * as PNG and writes it to a path. The two functions share no state; the image passed between them
 * is the only link.
 */
#include "graphics/source/directx/frame_capture.h"

#include <cstdint>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

bool ReadBackFrame(platform::DecodedImage& image)
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!device)
        return false;
    std::vector<uint8_t> bgra;
    uint32_t width = 0, height = 0;
    if (device->ReadPixels(*device->GetBackBuffer(), &bgra, &width, &height) != platform::GpuResult::kOk)
        return false;
    platform::ImageLevel level;
    level.width = width;
    level.height = height;
    level.pitch = width * 4;
    level.bytes = std::move(bgra);
    // Alpha is the last of each pixel's four bytes, so the walk touches bytes 3, 7, 11 and so on.
    for (size_t i = 3; i < level.bytes.size(); i += 4)
        level.bytes[i] = 255; // the frame is opaque whatever its alpha
    image = platform::DecodedImage();
    image.format = platform::Format::kA8R8G8B8;
    image.levels.push_back(std::move(level));
    return true;
}

bool SaveImagePng(const platform::DecodedImage& image, const std::string& path)
{
    std::vector<uint8_t> png;
    cMemoryStream stream;
    // The chain stops at the first failure, so a short write to the memory stream never gets as
    // far as the file.
    return platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png) &&
           stream.Write(png.data(), uint32_t(png.size())) == png.size() &&
           WriteStreamToFile(path.c_str(), nullptr, stream);
}
