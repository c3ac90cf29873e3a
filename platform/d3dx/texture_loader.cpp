/*
 * Turns image files held in memory into GPU textures, and level 0 of a texture back into an image
 * file. Creation first settles size, format and level count, then creates the texture and fills it
 * level by level under a lock. Levels that need no change are copied as stored. When a conversion,
 * a colour key or generated levels are needed, all levels instead pass through tightly packed B,
 * G, R, A copies, kept in a list because the next level may be halved from the last one.
 */
#include "platform/d3dx/texture_loader.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/format_info.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/texel_codec.h"

namespace platform {

namespace {

ImageInfo InfoOf(const DecodedImage& image)
{
    ImageInfo info;
    info.width = image.width();
    info.height = image.height();
    info.mipLevels = static_cast<uint32_t>(image.levels.size());
    info.format = image.format;
    info.fileFormat = image.fileFormat;
    return info;
}

// The next level of a B, G, R, A image by 2x2 averages (edge pixels repeat).
ImageLevel HalveBgra(const ImageLevel& src)
{
    // Odd sizes round down, as in FullMipCount: a width of 5 gives 2, whose second pixel reads
    // columns 2 and 3, and column 4 is dropped. The clamps below matter for an extent of 1, where
    // both samples are the same pixel.
    ImageLevel dst;
    dst.width = std::max(src.width / 2, 1u);
    dst.height = std::max(src.height / 2, 1u);
    dst.pitch = dst.width * 4;
    dst.bytes.resize(size_t{dst.pitch} * dst.height);
    for (uint32_t y = 0; y < dst.height; ++y) {
        for (uint32_t x = 0; x < dst.width; ++x) {
            uint32_t x0 = std::min(x * 2, src.width - 1), x1 = std::min(x * 2 + 1, src.width - 1);
            uint32_t y0 = std::min(y * 2, src.height - 1), y1 = std::min(y * 2 + 1, src.height - 1);
            for (int c = 0; c < 4; ++c) {
                uint32_t sum =
                    src.bytes[size_t{y0} * src.pitch + x0 * 4 + c] + src.bytes[size_t{y0} * src.pitch + x1 * 4 + c] +
                    src.bytes[size_t{y1} * src.pitch + x0 * 4 + c] + src.bytes[size_t{y1} * src.pitch + x1 * 4 + c];
                // Adding 2 rounds to nearest: a sum of 6 gives 2 where plain division gives 1. The
                // largest sum, 1020, still gives 255.
                dst.bytes[size_t{y} * dst.pitch + x * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return dst;
}

ImageLevel ToBgra(Format format, const ImageLevel& level)
{
    ImageLevel out;
    out.width = level.width;
    out.height = level.height;
    out.pitch = level.width * 4;
    out.bytes.resize(size_t{out.pitch} * out.height);
    DecodeToBgra(format, level.bytes.data(), level.pitch, level.width, level.height, out.bytes.data());
    return out;
}

// The key must match all four channels, alpha included: 0xffff00ff matches the bytes ff 00 ff ff,
// but not the same colour with alpha fe.
void ApplyColorKey(ImageLevel& level, uint32_t key)
{
    for (size_t i = 0; i + 4 <= level.bytes.size(); i += 4) {
        uint8_t* p = &level.bytes[i];
        uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        if (argb == key)
            memset(p, 0, 4);
    }
}

// Copies the part of `src` that fits into a locked texture level.
void CopyRows(const ImageLevel& src, Format format, const LockedRect& dst, uint32_t dst_width, uint32_t dst_height)
{
    // The smaller extent on each axis bounds the copy, and DXT rows are block rows: a 10x10 DXT1
    // level copies 3 rows of 24 bytes. Each side advances by its own pitch, which may include
    // padding.
    uint32_t rows = StoredRows(format, std::min(src.height, dst_height));
    uint32_t bytes = std::min(RowPitch(format, src.width), RowPitch(format, dst_width));
    for (uint32_t y = 0; y < rows; ++y) {
        memcpy(static_cast<uint8_t*>(dst.bits) + size_t(y) * dst.pitch, src.bytes.data() + size_t{y} * src.pitch,
               bytes);
    }
}

} // namespace

// A null info gives the same kInvalidData as unreadable data, and info is written only on success.
GpuResult GetImageInfoFromFileInMemory(const void* data, size_t size, ImageInfo* info)
{
    DecodedImage image;
    if (!info || !PeekImageFile(data, size, &image))
        return GpuResult::kInvalidData;
    *info = InfoOf(image);
    return GpuResult::kOk;
}

GpuResult CreateTextureFromFileInMemoryEx(GpuDevice& device, const void* data, size_t size, uint32_t width,
                                          uint32_t height, uint32_t mip_levels, uint32_t usage, Format format,
                                          Pool pool, uint32_t filter, uint32_t mip_filter, uint32_t color_key,
                                          ImageInfo* info, std::shared_ptr<GpuTexture>* out)
{
    (void)filter;
    (void)mip_filter;
    if (!out)
        return GpuResult::kInvalidCall;
    out->reset();
    DecodedImage image;
    if (!DecodeImageFile(data, size, &image))
        return GpuResult::kInvalidData;
    // Describes the file, not the texture, and stays filled in even if a later step fails.
    if (info)
        *info = InfoOf(image);

    auto is_default = [](uint32_t v) { return v == 0 || v == kImageSizeDefault || v == kImageSizeDefaultNonPow2; };
    uint32_t tex_w = is_default(width) ? image.width() : width;
    uint32_t tex_h = is_default(height) ? image.height() : height;
    Format target = format == Format::kUnknown ? image.format : format;
    bool same_size = tex_w == image.width() && tex_h == image.height();
    bool convert = target != image.format || color_key != 0;
    if (convert && !CanDecodeToBgra(image.format))
        return GpuResult::kInvalidData;
    if (convert && !CanEncodeFromBgra(target)) {
        GpuLog("Image of %s cannot become %s", GetFormatInfo(image.format).name, GetFormatInfo(target).name);
        return GpuResult::kInvalidCall;
    }

    // Levels: the file's when they fit the texture, else made from level 0
    // where the format can be made (B, G, R, A on the way).
    uint32_t full = FullMipCount(tex_w, tex_h);
    uint32_t wanted = (mip_levels == 0 || mip_levels == kImageLevelsDefault) ? full : std::min(mip_levels, full);
    bool file_levels = same_size && image.levels.size() > 1;
    bool can_generate = CanDecodeToBgra(image.format) && CanEncodeFromBgra(target);
    uint32_t levels = wanted;
    // A 256x256 file with 5 levels, asked for 9, gets all 9 if the missing ones can be generated,
    // otherwise its own 5.
    if (file_levels) {
        levels = std::min<uint32_t>(wanted, static_cast<uint32_t>(image.levels.size()));
        if (levels < wanted && can_generate)
            levels = wanted;
    } else if (!can_generate) {
        levels = 1;
    }

    std::vector<ImageLevel> bgra; // B, G, R, A levels when converting or generating
    // With at least one file level, this is true only where the source can be decoded and the
    // target encoded: convert was checked above, and levels exceeds the file's count only when
    // can_generate holds.
    bool use_bgra = convert || levels > image.levels.size();
    if (use_bgra) {
        // Keyed before any halving, so the averages see those pixels as transparent black already.
        bgra.push_back(ToBgra(image.format, image.levels[0]));
        if (color_key)
            ApplyColorKey(bgra[0], color_key);
    }

    // Held locally until every level is filled, so a failed lock leaves the caller's pointer
    // empty.
    std::shared_ptr<GpuTexture> texture;
    GpuResult r = device.CreateTexture(tex_w, tex_h, levels, usage, target, pool, &texture);
    if (!Succeeded(r))
        return r;
    for (uint32_t i = 0; i < levels; ++i) {
        LockedRect locked;
        r = texture->LockRect(i, &locked, nullptr, 0);
        if (!Succeeded(r))
            return r;
        SurfaceDesc desc;
        texture->GetLevelDesc(i, &desc);
        if (use_bgra) {
            if (i > 0) {
                // The file's own level when it has one, else the previous one halved.
                if (i < image.levels.size() && same_size) {
                    bgra.push_back(ToBgra(image.format, image.levels[i]));
                    if (color_key)
                        ApplyColorKey(bgra.back(), color_key);
                } else {
                    bgra.push_back(HalveBgra(bgra.back()));
                }
            }
            // Taken after the push, which may move the list's elements. Each pass adds one level
            // after the first, so index i exists here.
            const ImageLevel& src = bgra[i];
            std::vector<uint8_t> encoded(size_t{RowPitch(target, src.width)} * src.height);
            EncodeFromBgra(target, src.bytes.data(), src.width, src.height, encoded.data(),
                           RowPitch(target, src.width));
            ImageLevel level{src.width, src.height, RowPitch(target, src.width), std::move(encoded)};
            CopyRows(level, target, locked, desc.width, desc.height);
        } else if (i < image.levels.size()) {
            CopyRows(image.levels[i], target, locked, desc.width, desc.height);
        }
        texture->UnlockRect(i);
    }
    *out = std::move(texture);
    return GpuResult::kOk;
}

GpuResult SaveTextureToFileInMemory(ImageFileFormat format, GpuTexture& texture, std::vector<uint8_t>* out)
{
    if (!out)
        return GpuResult::kInvalidCall;
    LockedRect locked;
    GpuResult r = texture.LockRect(0, &locked, nullptr, kLockReadOnly);
    if (!Succeeded(r))
        return r;
    SurfaceDesc desc;
    texture.GetLevelDesc(0, &desc);
    DecodedImage image;
    image.format = texture.format();
    image.levels.assign(1, {});
    ImageLevel& level = image.levels[0];
    level.width = desc.width;
    level.height = desc.height;
    level.pitch = static_cast<uint32_t>(locked.pitch);
    const auto* bits = static_cast<const uint8_t*>(locked.bits);
    // Keeps the lock's pitch, padding included, and counts block rows for DXT. The copy must come
    // before the unlock, as the encoder runs after it.
    level.bytes.assign(bits, bits + size_t{level.pitch} * StoredRows(image.format, desc.height));
    texture.UnlockRect(0);
    return EncodeImageFile(image, format, out) ? GpuResult::kOk : GpuResult::kInvalidCall;
}

} // namespace platform
