/*
 * Turns image file bytes, or a bare size and format, into one device texture, and keeps the image
 * size, level 0 description and texture matrix that belong to it. The loading constructors end in
 * LoadImage, which tries the general image loader first and the PVR reader second; creation by
 * size goes through Create. New textures enter through TakeTexture, which rewrites that state
 * together, and Bind later hands matrix and texture to a stage. Two free functions work on
 * finished textures, one writing a mask's grey level into alpha and one encoding a texture into a
 * stream.
 */
#include "graphics/source/directx/direct_graphics_texture.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/picture_problem.h"
#include "graphics/source/directx/pvr_image.h"
#include "platform/d3dx/texture_loader.h"
#include "platform/gpu/format_info.h"
#include "platform/gpu/gpu_device.h"

using platform::GpuResult;

cDirectGraphicsTexture::cDirectGraphicsTexture(cMemoryStream& stream, uint32_t pixelFormat, platform::Pool pool,
                                               const std::string& source)
{
    // Clamping keeps the unsigned subtraction from wrapping: position 120 in a 100-byte stream
    // gives at = 100 and a length of 0, which the image loader is not called for.
    const uint32_t at = std::min(stream.GetPosition(), stream.GetSize());
    LoadImage(stream.GetData() + at, stream.GetSize() - at, pixelFormat, pool, source);
}

cDirectGraphicsTexture::cDirectGraphicsTexture(const void* data, size_t size, uint32_t pixelFormat, platform::Pool pool,
                                               const std::string& source)
{
    LoadImage(data, size, pixelFormat, pool, source);
}

cDirectGraphicsTexture::~cDirectGraphicsTexture() = default;

// Runs only from the constructors, so a failure leaves the members at their empty defaults and is
// told through the log alone. pixelFormat and pool reach only the first loader; the PVR fallback
// takes its format from the file and uses the managed pool.
void cDirectGraphicsTexture::LoadImage(const void* data, size_t size, uint32_t pixelFormat, platform::Pool pool,
                                       const std::string& source)
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    GpuResult r = GpuResult::kNotAvailable;
    platform::ImageInfo info;
    std::shared_ptr<platform::GpuTexture> texture;
    if (device && data && size > 0) {
        r = platform::CreateTextureFromFileInMemoryEx(
            *device, data, size, platform::kImageSizeDefaultNonPow2, platform::kImageSizeDefaultNonPow2, 1, 0,
            ToD3DFormat(pixelFormat), pool, platform::kImageFilterNone, platform::kImageFilterNone, 0, &info, &texture);
    }
    if (platform::Succeeded(r) && texture) {
        // The texture is taken before the bytes are checked for a shortfall, so a damaged picture
        // that still decoded is kept and merely logged.
        TakeTexture(std::move(texture), info.width, info.height);
        if (const std::string cut = PictureShortfall(data, size); !cut.empty())
            CF_LOG_ERROR("Image %s is damaged: %s\n", source.empty() ? "(no name)" : source.c_str(), cut.c_str());
        return;
    }
    // Without a device nothing was tried: the tools read models without one.
    if (!device || LoadPvr(data, size))
        return;
    std::string problem = PictureProblem(data, size);
    // r still holds the first loader's status, reported only when the bytes themselves show no
    // problem.
    if (problem.empty()) {
        char code[64];
        std::snprintf(code, sizeof code, "the device refuses its texture (0x%x)", unsigned(r));
        problem = code;
    }
    LogPictureFailure(source, problem);
}

// Replaces the whole state at once. A null texture leaves a cleared description and an identity
// matrix, but the image size is still recorded as passed.
void cDirectGraphicsTexture::TakeTexture(std::shared_ptr<platform::GpuTexture> texture, uint32_t imageWidth,
                                         uint32_t imageHeight)
{
    mTexture = std::move(texture);
    mDesc = {};
    mMatrix = cMatrix();
    mImageWidth = imageWidth;
    mImageHeight = imageHeight;
    if (!mTexture)
        return;
    mTexture->GetLevelDesc(0, &mDesc);
    // A level can be larger than its image, say 128 texels for a 100-pixel width; m[0][0] is then
    // 100 / 128 = 0.78125, so coordinate 1 lands on the image's edge. The test guards the
    // divisions against zero.
    if (mDesc.width > 0 && mDesc.height > 0) {
        mMatrix.m[0][0] = float(imageWidth) / float(mDesc.width);
        mMatrix.m[1][1] = float(imageHeight) / float(mDesc.height);
    }
}

bool cDirectGraphicsTexture::Create(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t levels,
                                    uint32_t usage, platform::Pool pool, const char* failure)
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    std::shared_ptr<platform::GpuTexture> texture;
    const GpuResult r =
        device ? device->CreateTexture(width, height, levels, usage, ToD3DFormat(pixelFormat), pool, &texture)
               : GpuResult::kNotAvailable;
    if (!platform::Succeeded(r)) {
        CF_LOG_ERROR(failure, unsigned(r));
        TakeTexture(nullptr, width, height);
        return false;
    }
    TakeTexture(std::move(texture), width, height);
    // TakeTexture scales the matrix when the level differs from the requested size; textures
    // created by size span the full 0..1 range, so identity is put back.
    mMatrix = cMatrix();
    return true;
}

bool cDirectGraphicsTexture::CreateEmpty(uint32_t width, uint32_t height, uint32_t pixelFormat, platform::Pool pool,
                                         bool renderTarget)
{
    return Create(width, height, pixelFormat, 1, renderTarget ? platform::kUsageRenderTarget : 0, pool,
                  "Create texture failed( %x )\n");
}

bool cDirectGraphicsTexture::CreateWithUsage(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t levels,
                                             uint32_t usage, platform::Pool pool)
{
    return Create(width, height, pixelFormat, levels, usage, pool, "Create texture failed ( %x )\n");
}

void cDirectGraphicsTexture::Bind(uint32_t stage) const
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!device)
        return;
    // An object without a texture passes null below and so clears the stage. Unbind leaves the
    // stage's matrix as it was.
    device->SetTransform(platform::TextureTransform(stage), mMatrix);
    device->SetTexture(stage, mTexture);
}

void cDirectGraphicsTexture::Unbind(uint32_t stage)
{
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice())
        device->SetTexture(stage, nullptr);
}

// Each failure returns the default struct, so a caller has to test bits before writing. The
// description is read first, so no failing exit leaves the level locked.
cLockedLevel cDirectGraphicsTexture::Lock(uint32_t level, bool discard)
{
    cLockedLevel locked;
    platform::SurfaceDesc desc;
    if (!mTexture || !platform::Succeeded(mTexture->GetLevelDesc(level, &desc)))
        return locked;
    platform::LockedRect rect;
    if (!platform::Succeeded(mTexture->LockRect(level, &rect, nullptr, discard ? platform::kLockDiscard : 0)))
        return locked;
    locked.bits = static_cast<uint8_t*>(rect.bits);
    locked.pitch = rect.pitch;
    // The rows of the level locked, not of level 0.
    locked.rows = platform::StoredRows(desc.format, desc.height);
    return locked;
}

void cDirectGraphicsTexture::Unlock(uint32_t level)
{
    if (mTexture)
        mTexture->UnlockRect(level);
}

void cDirectGraphicsTexture::Fill(uint32_t argb)
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    if (!device || !mTexture)
        return;
    if (std::shared_ptr<platform::GpuSurface> surface = mTexture->GetSurfaceLevel(0))
        device->ColorFill(*surface, nullptr, argb);
}

void cDirectGraphicsTexture::Swap(cDirectGraphicsTexture& other)
{
    std::swap(mTexture, other.mTexture);
    std::swap(mDesc, other.mDesc);
    std::swap(mImageWidth, other.mImageWidth);
    std::swap(mImageHeight, other.mImageHeight);
    std::swap(mMatrix, other.mMatrix);
}

std::shared_ptr<platform::GpuSurface> cDirectGraphicsTexture::GetSurface(uint32_t level) const
{
    return mTexture ? mTexture->GetSurfaceLevel(level) : nullptr;
}

bool cDirectGraphicsTexture::LoadPvr(cMemoryStream& stream)
{
    const uint32_t at = std::min(stream.GetPosition(), stream.GetSize());
    return LoadPvr(stream.GetData() + at, stream.GetSize() - at);
}

// Builds the texture in a temporary and swaps it in after the last level is copied, so a failure
// at any step leaves this object unchanged. After the swap the temporary holds the previous
// texture and drops that reference on return.
bool cDirectGraphicsTexture::LoadPvr(const void* data, size_t size)
{
    cPvrImage image;
    if (!data || size == 0 || !image.Parse(static_cast<const uint8_t*>(data), size))
        return false;
    const cPvrLevel& top = image.GetLevel(0);
    cDirectGraphicsTexture made;
    if (!made.Create(top.width, top.height, image.GetFormat(), image.GetLevelCount(), 0, platform::Pool::kManaged,
                     "Create texture failed( %x )\n"))
        return false;
    for (uint32_t i = 0; i < image.GetLevelCount(); ++i) {
        // Levels of several surfaces do not make one chain: refuse them.
        platform::SurfaceDesc desc;
        // For a 64x64 top level the device's level 1 is 32x32, so a file whose second entry is
        // another 64x64 image fails here.
        if (!platform::Succeeded(made.mTexture->GetLevelDesc(i, &desc)) || desc.width != image.GetLevel(i).width ||
            desc.height != image.GetLevel(i).height)
            return false;
        cLockedLevel locked = made.Lock(i, false);
        const bool copied = image.CopyLevel(i, locked.bits, locked.pitch, locked.rows);
        // Unlocked before the result is tested, so a failed copy does not leave the level locked.
        made.Unlock(i);
        if (!copied)
            return false;
    }
    Swap(made);
    return true;
}

bool AlphaFromMask(platform::GpuTexture& destination, platform::GpuTexture& mask, uint32_t destinationWidth,
                   uint32_t destinationHeight, uint32_t maskWidth, uint32_t maskHeight)
{
    // Alpha goes into byte 3: the destination needs an alpha byte, and the
    // grey level needs three colour bytes.
    if (destination.format() != platform::Format::kA8R8G8B8 || FormatBits(mask.format()) < 24)
        return false;
    platform::SurfaceDesc dstDesc, maskDesc;
    if (!platform::Succeeded(destination.GetLevelDesc(0, &dstDesc)) ||
        !platform::Succeeded(mask.GetLevelDesc(0, &maskDesc)))
        return false;
    platform::LockedRect dst, src;
    if (!platform::Succeeded(destination.LockRect(0, &dst, nullptr, 0)))
        return false;
    if (!platform::Succeeded(mask.LockRect(0, &src, nullptr, platform::kLockReadOnly))) {
        destination.UnlockRect(0);
        return false;
    }
    const uint32_t maskBytes = FormatBits(mask.format()) / 8;
    // The caller's image sizes may differ from the level sizes, so the smallest of each four
    // bounds the loops within both levels. Pixels beyond that keep the alpha they had.
    const uint32_t rows = std::min({destinationHeight, maskHeight, dstDesc.height, maskDesc.height});
    const uint32_t columns = std::min({destinationWidth, maskWidth, dstDesc.width, maskDesc.width});
    for (uint32_t y = 0; y < rows; ++y) {
        uint8_t* d = static_cast<uint8_t*>(dst.bits) + size_t(y) * dst.pitch;
        const uint8_t* m = static_cast<const uint8_t*>(src.bits) + size_t(y) * src.pitch;
        // The sum is an int of at most 765, so it does not overflow before the division: bytes 30,
        // 60 and 90 give alpha 60.
        for (uint32_t x = 0; x < columns; ++x)
            d[x * 4 + 3] = uint8_t((m[x * maskBytes] + m[x * maskBytes + 1] + m[x * maskBytes + 2]) / 3);
    }
    mask.UnlockRect(0);
    destination.UnlockRect(0);
    return true;
}

// Encodes the whole file in memory first, so an encoding failure writes nothing to the stream. A
// short write also returns false.
bool SaveTextureToStream(const cDirectGraphicsTexture& texture, platform::ImageFileFormat format, cDataStream& out)
{
    if (!texture.GetTexture())
        return false;
    std::vector<uint8_t> bytes;
    if (!platform::Succeeded(platform::SaveTextureToFileInMemory(format, *texture.GetTexture(), &bytes)))
        return false;
    return out.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}
