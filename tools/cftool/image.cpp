// cftool image FILE OUT.png: loads FILE (png, jpg, tga, bmp, dds, pvr or
// ctex) as the game does, through the texture resources, locks level 0 and
// writes it as a PNG. No window: the device is one without a GPU, which
// keeps every texture's pixels.
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"
#include "graphics/source/directx/picture_problem.h"
#include "graphics/source/directx/texture_resource.h"
#include "platform/d3dx/image_file.h"
#include "platform/gpu/headless_gpu.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "tools/cftool/command.h"
#include "tools/cftool/log_echo.h"
#include "tools/cftool/output_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Holds log entries back instead of printing them. The vector comes first because the log sink
// passes it as the bound context; only Fail writes the entries out, so a successful run stays
// quiet.
void CollectEntry(std::vector<std::string>* entries, const std::string& text)
{
    entries->push_back(text);
}

// Only a dot after the last slash counts: "Pic.PNG" gives "png", while "a.b/pic" gives an empty
// string.
std::string LowerExtension(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Prints the collected log first, so the cause stands above the summary line. It returns 1 so that
// callers can report and leave in one statement.
int Fail(const std::vector<std::string>& entries, const char* what, const std::string& path)
{
    for (const std::string& e : entries)
        std::fputs(e.c_str(), stderr);
    std::fprintf(stderr, "cftool image: %s: %s\n", what, path.c_str());
    return 1;
}

// The device must exist before the texture is created, and the texture handle must be gone before
// the device shuts down; the order of the steps below follows from that.
int RunImage(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cftool image FILE OUT.png\n");
        return 2;
    }
    const std::string in = argv[0];
    std::vector<std::string> entries;
    SetLogSink(MakeContextFunctor<void(const std::string&)>(&CollectEntry, &entries));

    // Set before Initialize, so that the device is made by this factory and not by one that needs
    // a GPU.
    cDirectGraphics::SetGpuSystemFactory([] { return std::make_unique<platform::HeadlessGpuSystem>(); });
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (!graphics->Initialize(cDisplayMode(), {0, 0, 1024, 768}, 0, 0))
        return Fail(entries, "no device", in);

    // The bytes are read once into probe before the accessor is handed over. That catches missing
    // and empty files early and keeps the data at hand for explaining a failed decode.
    auto accessor = std::make_unique<cFileDataAccessor>(in);
    cMemoryStream probe;
    if (!accessor->CopyTo(probe))
        return Fail(entries, std::filesystem::exists(in) ? "the file is empty" : "cannot open", in);
    const cNameId name("cftool_image");
    // The extension picks the resource type, and the resource is looked up again by name below. A
    // file of another kind can create a resource yet be absent from the texture registry, so both
    // are tested.
    std::unique_ptr<cResource> resource =
        cResourceManager::GetInstance()->CreateByExtension(LowerExtension(in), name, std::move(accessor));
    if (!resource || !cTextureResource::GetRegistry().Find(name))
        return Fail(entries, "not a texture file", in);

    // Declared outside the block so that the handle inside is released before the shutdown while
    // the status survives.
    int result = 0;
    {
        cResourceHandle<cTextureResource> handle(name);
        cDirectGraphicsTexture* texture = handle ? handle->GetTexture() : nullptr;
        if (!texture || !texture->IsValid()) {
            // An empty answer means no particular problem was found, and the message then carries
            // no detail.
            const std::string problem = PictureProblem(probe.GetData(), probe.GetSize());
            return Fail(entries, problem.empty() ? "cannot be read" : ("cannot be read (" + problem + ")").c_str(), in);
        }

        // Level 0 as the lock shows it, cut to the image's own size.
        platform::DecodedImage image;
        image.format = texture->GetDesc().format;
        platform::ImageLevel level;
        level.width = texture->GetImageWidth();
        level.height = texture->GetImageHeight();
        cLockedLevel locked = texture->Lock(0, false);
        if (!locked.bits)
            return Fail(entries, "cannot be locked", in);
        // The pitch is kept as locked, since a row may be longer than the image is wide. The
        // pixels are copied before Unlock because the pointer holds only while the level is
        // locked.
        level.pitch = uint32_t(locked.pitch);
        level.bytes.assign(locked.bits, locked.bits + size_t(locked.pitch) * locked.rows);
        texture->Unlock(0);
        image.levels.push_back(std::move(level));

        std::vector<uint8_t> png;
        cMemoryStream out;
        if (!platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png))
            return Fail(entries, "cannot be written as PNG", in);
        out.Write(png.data(), uint32_t(png.size()));
        // Sets the status instead of returning, so the log sink and the device are still put away
        // below.
        if (!cftool::WriteOutputFile(argv[1], out)) {
            result = Fail(entries, "writing failed", argv[1]);
        } else {
            std::printf("%s: %ux%u, %s\n", argv[1], image.width(), image.height(), LowerExtension(in).c_str());
        }
    }
    // Brings back the echo of a verbose run, or no sink otherwise, so entries logged during
    // shutdown no longer go to the local vector.
    cftool::RestoreLogSink();
    graphics->Shutdown();
    return result;
}

cftool::Registrar gImage{
    {"image", "FILE OUT.png", "loads a texture file as the game does and writes it as PNG", &RunImage}};

} // namespace
