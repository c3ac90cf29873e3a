/*
 * Translates between the engine's pixel-format numbers and the device's formats, and gives the
 * bits per pixel of some of the latter. The way to a device format is a table lookup, the way back
 * a switch that covers fewer formats. A round trip can therefore lose the format: 7 becomes kL8,
 * but kL8 comes back as kPixelFormatNone.
 */
#include "graphics/source/directx/pixel_format.h"

using platform::Format;

namespace {

// Indexed by the PixelFormat number, so the order must follow the enum: entry 12 is kDxt1.
constexpr Format kFormats[] = {
    Format::kUnknown,  Format::kR8G8B8,       Format::kA8R8G8B8, Format::kX8R8G8B8, Format::kR5G6B5,
    Format::kA1R5G5B5, Format::kA4R4G4B4,     Format::kL8,       Format::kL16,      Format::kV8U8,
    Format::kV16U16,   Format::kA16B16G16R16, Format::kDxt1,     Format::kDxt3,     Format::kDxt5,
};

} // namespace

Format ToD3DFormat(uint32_t format)
{
    return format < sizeof kFormats / sizeof kFormats[0] ? kFormats[format] : Format::kUnknown;
}

PixelFormat FromD3DFormat(Format format)
{
    switch (format) {
    case Format::kR8G8B8: return kPixelFormatR8G8B8;
    case Format::kA8R8G8B8: return kPixelFormatA8R8G8B8;
    case Format::kX8R8G8B8: return kPixelFormatX8R8G8B8;
    case Format::kR5G6B5: return kPixelFormatR5G6B5;
    case Format::kA1R5G5B5: return kPixelFormatA1R5G5B5;
    case Format::kA4R4G4B4: return kPixelFormatA4R4G4B4;
    case Format::kV16U16: return kPixelFormatV16U16;
    case Format::kDxt1: return kPixelFormatDXT1;
    case Format::kDxt3: return kPixelFormatDXT3;
    case Format::kDxt5: return kPixelFormatDXT5;
    default: return kPixelFormatNone;
    }
}

uint32_t FormatBits(Format format)
{
    switch (format) {
    case Format::kR8G8B8: return 24;
    case Format::kA8R8G8B8:
    case Format::kX8R8G8B8:
    case Format::kV16U16: return 32;
    case Format::kR5G6B5:
    case Format::kA1R5G5B5:
    case Format::kA4R4G4B4: return 16;
    // The DXT formats and kL8 end here too, so 0 does not mean that the format is unknown.
    default: return 0;
    }
}
