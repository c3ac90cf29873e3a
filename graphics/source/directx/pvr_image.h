#pragma once
// Legacy PVR texture files (header versions 1 and 2): the reader and the
// conversion of its levels into texture rows.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/source/directx/pixel_format.h"

class cMemoryStream;

struct cPvrLevel {
    uint32_t width = 0;
    uint32_t height = 0;
    // As stored in the file, except PVRTC, decoded to R, G, B, A bytes.
    std::vector<uint8_t> pixels;
};

class cPvrImage {
public:
    static constexpr uint32_t kMaxLevels = 16;
    static constexpr uint32_t kMaxExtent = 16384;

    // Pixel types read.
    enum PixelType : uint32_t {
        kRgba4444 = 16,
        kRgba5551 = 17,
        kRgba8888 = 18,
        kRgb565 = 19,
        kRgb888 = 21,
        kIntensity8 = 22,
        kAlphaIntensity88 = 23,
        kPvrtc2 = 24,
        kPvrtc4 = 25,
    };

    // The whole file. Refuses unknown header sizes and pixel types, cube
    // maps, twiddled files other than PVRTC, sizes of 0 or above kMaxExtent,
    // more than kMaxLevels levels in all, and levels that reach past the end
    // of the data.
    bool Parse(const uint8_t* data, size_t size);
    bool Parse(const cMemoryStream& stream);
    // The engine format of a pixel type; false (format 0) for any other type.
    bool SetPixelType(uint32_t type);

    // Writes a level into texture rows of `pitch` bytes in the engine format.
    bool CopyLevel(uint32_t level, uint8_t* bits, int32_t pitch, uint32_t rows) const;

    PixelFormat GetFormat() const { return mFormat; }
    uint32_t GetPixelType() const { return mType; }
    uint32_t GetLevelCount() const { return uint32_t(mLevels.size()); }
    const cPvrLevel& GetLevel(uint32_t i) const { return mLevels[i]; }

private:
    PixelFormat mFormat = kPixelFormatNone;
    uint32_t mType = 0;
    std::vector<cPvrLevel> mLevels;
};
