#include "tools/cftool/media_check.h"

#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/texture_resource.h"
#include "platform/d3dx/image_file.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_decoders.h"
#include "sound/source/dsound/snd_resource.h"
#include "video/source/movie_resource.h"
#include "video/source/ogv_decoder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace cftool {

namespace {

// A PNG's chunks, each within the file, up to its end chunk: what a cut
// decodes to nothing, without the cost of decoding every picture.
bool IsWholePng(const uint8_t* bytes, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return false;
    for (size_t at = 8; size - at >= 12;) {
        const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                                uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
        if (length > size - at - 12)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + size_t(length);
    }
    return false;
}

std::string PictureProblem(const cMemoryStream& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.GetData());
    platform::DecodedImage image;
    const bool png = bytes.GetSize() >= 4 && std::memcmp(data, "\x89PNG", 4) == 0;
    const bool read = png ? IsWholePng(data, bytes.GetSize()) && platform::PeekImageFile(data, bytes.GetSize(), &image)
                          : platform::DecodeImageFile(data, bytes.GetSize(), &image);
    if (!read)
        return "the picture does not decode (no PNG, JPEG, TGA, BMP or DDS, or cut short): the game draws nothing";
    return std::string();
}

std::string SoundProblem(cMemoryStream& bytes)
{
    cDataWindow window(&bytes, nullptr, 0, static_cast<int32_t>(bytes.GetSize()));
    std::unique_ptr<cSndSource> source = CreateSndSource(StandardSndDecoders(), window);
    if (!source)
        return "the sound does not decode (neither Ogg Vorbis nor RIFF WAVE): the game plays nothing";
    // What the game's log would say of it, in the decoder's words.
    if (const std::string damage = source->GetDamage(); !damage.empty())
        return "the sound is damaged: " + damage;
    // Decoded to the end: whole pages whose sound does not decode deliver
    // less than the length says.
    std::vector<uint8_t> chunk(1 << 16);
    cSndCursor cursor;
    uint64_t got = 0;
    while (!cursor.end) {
        const uint32_t n = source->Read(cursor, chunk.data(), static_cast<uint32_t>(chunk.size()));
        if (n == 0)
            break;
        got += n;
    }
    const uint32_t length = source->GetLength();
    if (length > 0 && got + 4096 < length) {
        char text[160];
        std::snprintf(text, sizeof text, "the sound is cut short: %llu of its %u bytes of sound decode",
                      static_cast<unsigned long long>(got), length);
        return text;
    }
    return std::string();
}

std::string MovieProblem(cMemoryStream& bytes)
{
    cDataWindow window(&bytes, nullptr, 0, static_cast<int32_t>(bytes.GetSize()));
    cOgvDecoder decoder(window, nullptr);
    if (!decoder.GetTheora())
        return "the movie has no Theora picture track the game can read: it shows nothing";
    return std::string();
}

} // namespace

std::string MediaProblem(const cResource& resource)
{
    const cNameId type = resource.GetTypeKey();
    const bool picture = type == GetTextureTypeKey() || type == GetDdsTextureTypeKey();
    const bool sound = type == GetSoundTypeKey();
    const bool movie = type == GetOgvTypeKey();
    if (!picture && !sound && !movie)
        return std::string();
    cMemoryStream bytes;
    if (!resource.GetAccessor() || !resource.GetAccessor()->CopyTo(bytes))
        return "cannot be read";
    if (picture)
        return PictureProblem(bytes);
    return sound ? SoundProblem(bytes) : MovieProblem(bytes);
}

} // namespace cftool
