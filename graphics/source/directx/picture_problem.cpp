#include "graphics/source/directx/picture_problem.h"

#include <cstdint>
#include <cstring>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/pvr_image.h"
#include "platform/d3dx/image_file.h"

namespace {

uint32_t PngNumber(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether a PNG's chunks run out before its end chunk: the file was cut.
bool PngEndsEarly(const uint8_t* p, size_t size)
{
    for (size_t at = 8; size - at >= 12;) {
        const uint32_t length = PngNumber(p + at);
        if (length > size - at - 12)
            return true;
        if (std::memcmp(p + at + 4, "IEND", 4) == 0)
            return false;
        at += 12 + size_t(length);
    }
    return true;
}

// The file's first bytes when they read as text: a script or a description
// saved under a picture's name.
std::string TextStart(const uint8_t* p, size_t size)
{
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

uint32_t LittleNumber(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

} // namespace

std::string PictureShortfall(const void* data, size_t size)
{
    platform::DecodedImage image;
    if (!data || !platform::PeekImageFile(data, size, &image))
        return std::string();
    const auto* p = static_cast<const uint8_t*>(data);
    const uint64_t w = image.width(), h = image.height();
    uint64_t need = 0;
    const char* kind = "BMP";
    if (image.fileFormat == platform::ImageFileFormat::kBmp && size >= 54 && LittleNumber(p + 14, 4) >= 40) {
        const uint32_t compression = LittleNumber(p + 30, 4);
        if (compression != 0 && compression != 3) // only plain rows have a size known from the header
            return std::string();
        need = uint64_t(LittleNumber(p + 10, 4)) + (w * LittleNumber(p + 28, 2) + 31) / 32 * 4 * h;
    } else if (image.fileFormat == platform::ImageFileFormat::kTga && (p[2] == 2 || p[2] == 3)) {
        kind = "TGA";
        const uint64_t map = p[1] == 1 ? uint64_t(LittleNumber(p + 5, 2)) * ((p[7] + 7) / 8) : 0;
        need = 18 + p[0] + map + w * h * ((p[16] + 7) / 8);
    } else {
        return std::string();
    }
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
    if (platform::DecodeImageFile(bytes, size, &image))
        return PictureShortfall(data, size);
    cPvrImage pvr;
    if (pvr.Parse(bytes, size))
        return std::string();
    const std::string held = std::to_string(size) + " bytes";
    const bool png = size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    if (png && PngEndsEarly(bytes, size))
        return "the PNG is cut short: its " + held + " end before its last chunk";
    if (platform::PeekImageFile(bytes, size, &image))
        return "its " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
               " pixels do not decode from its " + held + ": the data is damaged or cut short";
    if (png && size >= 24)
        return "its PNG header is damaged (it declares " + std::to_string(PngNumber(bytes + 16)) + " x " +
               std::to_string(PngNumber(bytes + 20)) + " pixels in " + held + ")";
    const bool dds = size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0;
    if (dds && size >= 32)
        return "the DDS is damaged or cut short (it declares " + std::to_string(LittleNumber(bytes + 16, 4)) + " x " +
               std::to_string(LittleNumber(bytes + 12, 4)) + " pixels and " +
               std::to_string(LittleNumber(bytes + 28, 4)) + " levels in " + held + ")";
    if (size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return "the JPEG is damaged or cut short";
    const std::string text = TextStart(bytes, size);
    if (!text.empty())
        return "it is text, no picture (it starts \"" + text + "\")";
    return "it is no PNG, JPEG, TGA, BMP, DDS or PVR picture, or its header is damaged";
}

void LogPictureFailure(const std::string& source, const std::string& problem)
{
    if (source.empty())
        CF_LOG_ERROR("Loading image failed: %s; its objects are drawn without it\n", problem.c_str());
    else
        CF_LOG_ERROR("Loading image failed: %s: %s; its objects are drawn without it\n", source.c_str(),
                     problem.c_str());
}
