/*
 * Builds a texture out of a file that holds two pictures, taking the colours from the first and
 * the alpha from the second. Load copies the resource's bytes into memory and Build passes them on
 * to LoadCompositeTexture, which can also be called without a resource. That function splits the
 * bytes by the leading size, decodes the mask, then the colour picture, and lets AlphaFromMask
 * join the two. The registration function ties the extension to the creator through the shared
 * type key.
 */
#include "graphics/source/directx/composite_texture_resource.h"

#include "basic/source/byte_reader.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/picture_problem.h"
#include "platform/d3dx/texture_loader.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/resource_manager.h"

cCompositeTextureResource::cCompositeTextureResource(cNameId name, std::unique_ptr<cDataAccessor> accessor)
    : cTextureResource(name, std::move(accessor))
{}

std::unique_ptr<cDirectGraphicsTexture> cCompositeTextureResource::Build(cMemoryStream& bytes)
{
    return LoadCompositeTexture(bytes, SourceName());
}

bool cCompositeTextureResource::Load()
{
    cMemoryStream bytes;
    // The result is true on both ways out: without data the texture is left as it was, and a
    // picture that cannot be built hands null to SetTexture.
    if (!CopyData(bytes))
        return true;
    SetTexture(Build(bytes));
    return true;
}

std::unique_ptr<cDirectGraphicsTexture> LoadCompositeTexture(cMemoryStream& stream, const std::string& source)
{
    const uint8_t* file = reinterpret_cast<const uint8_t*>(stream.GetData());
    const uint64_t size = stream.GetSize();
    if (size < 4)
        return nullptr;
    const uint64_t colorSize = GetU32(file);
    // The sum is 64-bit, so a claimed size near 4294967295 cannot wrap and seem to fit. In a file
    // of 100 bytes a claim of 60 fits (64 <= 100), while a claim of 200 does not and colorBytes
    // becomes 96.
    const bool colorFits = 4 + colorSize <= size;
    const uint64_t colorBytes = colorFits ? colorSize : size - 4;

    // The mask as plain A8R8G8B8 pixels in system memory.
    std::shared_ptr<platform::GpuTexture> mask;
    platform::ImageInfo maskInfo;
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    // At least one byte must follow the second size field: with 60 colour bytes the mask starts at
    // offset 68, so a file of 68 bytes or fewer has none.
    if (colorFits && 8 + colorSize < size && device) {
        const platform::GpuResult r = platform::CreateTextureFromFileInMemoryEx(
            *device, file + 8 + colorSize, size_t(size - 8 - colorSize), platform::kImageSizeDefault,
            platform::kImageSizeDefault, 1, 0, platform::Format::kA8R8G8B8, platform::Pool::kSystemMem,
            platform::kImageFilterNone, platform::kImageFilterNone, 0, &maskInfo, &mask);
        if (!platform::Succeeded(r)) {
            // An empty pointer makes the test further down return the colour picture as it is.
            mask.reset();
            CF_LOG_ERROR("Image %s is damaged: its mask does not decode (%s); it is drawn opaque\n", source.c_str(),
                         PictureProblem(file + 8 + colorSize, size_t(size - 8 - colorSize)).c_str());
        }
    }
    if (!colorFits)
        CF_LOG_ERROR("Image %s is damaged: its colour picture claims %llu bytes, the file holds %llu; it is drawn "
                     "without its mask\n",
                     source.c_str(), static_cast<unsigned long long>(colorSize),
                     static_cast<unsigned long long>(size - 4));

    auto color = std::make_unique<cDirectGraphicsTexture>(file + 4, size_t(colorBytes), kPixelFormatA8R8G8B8,
                                                          platform::Pool::kManaged, source);
    if (!color->IsValid())
        return nullptr;
    if (!mask)
        return color;
    if (!AlphaFromMask(*color->GetTexture(), *mask, color->GetImageWidth(), color->GetImageHeight(), maskInfo.width,
                       maskInfo.height))
        return nullptr;
    return color;
}

void RegisterCompositeTextureKind()
{
    cResourceManager* manager = cResourceManager::GetInstance();
    manager->RegisterCreator(GetCompositeTextureTypeKey(), &CreateResource<cCompositeTextureResource>);
    manager->RegisterExtension("ctex", GetCompositeTextureTypeKey());
}
