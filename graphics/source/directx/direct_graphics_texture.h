#pragma once

#include <string>
// One device texture with the size of the image it holds and a texture
// matrix that maps image coordinates 0..1 onto the part of the texture the
// image fills. Made from image file bytes (PNG, JPEG, TGA, BMP, DDS, and
// legacy PVR as the fallback), or empty for drawing into and for filling
// through locks. A texture whose data could not be read stays constructed
// and empty; every operation on it then does nothing.
//
// Any thread may create, lock, fill and delete textures; binding is for the
// render thread.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/source/directx/matrix.h"
#include "graphics/source/directx/pixel_format.h"
#include "platform/d3dx/image_file.h"
#include "platform/gpu/gpu_objects.h"
#include "platform/gpu/gpu_types.h"

class cDataStream;
class cMemoryStream;

// A locked level: rows of `pitch` bytes, row 0 the top; A8R8G8B8 pixels are
// B, G, R, A bytes. Empty bits when there is no texture.
struct cLockedLevel {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    uint32_t rows = 0; // pixel rows of the level (block rows when compressed)
};

class cDirectGraphicsTexture {
public:
    // Empty: no texture, zero image size, identity matrix.
    cDirectGraphicsTexture() = default;
    // From the image file bytes between the stream's position and its end.
    // A failure is logged with the source's name (the file, the resource).
    cDirectGraphicsTexture(cMemoryStream& stream, uint32_t pixelFormat, platform::Pool pool = platform::Pool::kManaged,
                           const std::string& source = std::string());
    cDirectGraphicsTexture(const void* data, size_t size, uint32_t pixelFormat,
                           platform::Pool pool = platform::Pool::kManaged, const std::string& source = std::string());
    virtual ~cDirectGraphicsTexture();
    cDirectGraphicsTexture(const cDirectGraphicsTexture&) = delete;
    cDirectGraphicsTexture& operator=(const cDirectGraphicsTexture&) = delete;

    // One level of width x height (the image size too), identity matrix;
    // false with an error entry and an empty texture on failure.
    bool CreateEmpty(uint32_t width, uint32_t height, uint32_t pixelFormat, platform::Pool pool, bool renderTarget);
    bool CreateWithUsage(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t levels, uint32_t usage,
                         platform::Pool pool);

    // Texture matrix and texture of a stage.
    void Bind(uint32_t stage) const;
    static void Unbind(uint32_t stage);
    cLockedLevel Lock(uint32_t level, bool discard);
    void Unlock(uint32_t level);
    // Fills level 0 with an ARGB colour.
    void Fill(uint32_t argb);
    // Exchanges texture, description, image size and matrix.
    void Swap(cDirectGraphicsTexture& other);
    // The legacy PVR reader; the texture is left empty when it fails.
    bool LoadPvr(const void* data, size_t size);
    bool LoadPvr(cMemoryStream& stream);

    bool IsValid() const { return mTexture != nullptr; }
    const std::shared_ptr<platform::GpuTexture>& GetTexture() const { return mTexture; }
    std::shared_ptr<platform::GpuSurface> GetSurface(uint32_t level) const;
    // Level 0 as it was after creation.
    const platform::SurfaceDesc& GetDesc() const { return mDesc; }
    uint32_t GetImageWidth() const { return mImageWidth; }
    uint32_t GetImageHeight() const { return mImageHeight; }
    const cMatrix& GetMatrix() const { return mMatrix; }

private:
    void LoadImage(const void* data, size_t size, uint32_t pixelFormat, platform::Pool pool, const std::string& source);
    bool Create(uint32_t width, uint32_t height, uint32_t pixelFormat, uint32_t levels, uint32_t usage,
                platform::Pool pool, const char* failure);
    void TakeTexture(std::shared_ptr<platform::GpuTexture> texture, uint32_t imageWidth, uint32_t imageHeight);

    std::shared_ptr<platform::GpuTexture> mTexture;
    platform::SurfaceDesc mDesc;
    uint32_t mImageWidth = 0;
    uint32_t mImageHeight = 0;
    cMatrix mMatrix;
};

// Sets the alpha of `destination` from the grey level (mean of the first
// three bytes) of `mask`, over the rows and columns both images have. The
// destination must be A8R8G8B8 and the mask a format of at least 24 bits;
// false otherwise.
bool AlphaFromMask(platform::GpuTexture& destination, platform::GpuTexture& mask, uint32_t destinationWidth,
                   uint32_t destinationHeight, uint32_t maskWidth, uint32_t maskHeight);

// Level 0 of a texture as an image file written to the stream.
bool SaveTextureToStream(const cDirectGraphicsTexture& texture, platform::ImageFileFormat format, cDataStream& out);
