/*
 * Decodes the bytes of a content resource according to its kind and words the first problem found,
 * an empty string meaning none. MediaProblem picks the reader by type key and copies the bytes
 * into memory for it. MediaProblems runs it over a list, pictures on several threads first, then
 * the rest on the calling thread. The font check also searches the texture registry, so its answer
 * depends on the textures registered by then.
 */
#include "tools/cftool/media_check.h"

#include "basic/source/byte_reader.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/default/font_file.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/picture_problem.h"
#include "graphics/source/directx/texture_resource.h"
#include "platform/os/path.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_decoders.h"
#include "sound/source/dsound/snd_resource.h"
#include "video/source/movie_resource.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace cftool {

namespace {

std::string PictureReport(const cMemoryStream& bytes)
{
    // PictureShortfall is asked only after PictureProblem has found something. It decides between
    // damaged and undecodable; the reason given is PictureProblem's in both cases.
    const std::string problem = PictureProblem(bytes.GetData(), bytes.GetSize());
    if (problem.empty())
        return problem;
    // Rows missing from a file the decoder still takes.
    if (!PictureShortfall(bytes.GetData(), bytes.GetSize()).empty())
        return "the picture is damaged: " + problem;
    return "the picture does not decode: " + problem + "; the game draws nothing in its place";
}

// Three tests in order: a decoder accepts the data, it reports no damage, and a full read delivers
// about as much as the source claims.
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
    // Ends at the cursor's end mark or at a read of nothing; without the second exit, a source
    // that stalls before its end would loop forever.
    while (!cursor.end) {
        const uint32_t n = source->Read(cursor, chunk.data(), static_cast<uint32_t>(chunk.size()));
        if (n == 0)
            break;
        got += n;
    }
    const uint32_t length = source->GetLength();
    // A gap of up to 4096 bytes is tolerated, and a length of 0 leaves nothing to compare with.
    // For a length of 100000, 95904 decoded bytes pass and 95903 are reported.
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
    // The decoder's own reason goes first; the general sentence below serves when there is no
    // Theora track and no reason either.
    if (!decoder.GetTheora() && !decoder.GetPictureProblem().empty())
        return "the movie shows no picture: " + decoder.GetPictureProblem();
    if (!decoder.GetTheora())
        return "the movie has no Theora picture track the game can read: it shows nothing";
    // What the game's log would say of it.
    if (const std::string damage = cMovieSoundStream(window).GetDamage(); !damage.empty())
        return "the movie is damaged: " + damage;
    return std::string();
}

// A colour picture and its mask, as the game reads them.
std::string CompositeReport(const cMemoryStream& bytes)
{
    // The layout read here: a 32-bit colour size, that many bytes of colour picture, four bytes
    // stepped over, then the mask up to the end of the file.
    const auto* file = reinterpret_cast<const uint8_t*>(bytes.GetData());
    const uint64_t size = bytes.GetSize();
    if (size < 4)
        return "the picture does not decode: it is cut short before its colour part; the game draws nothing in its "
               "place";
    // Kept in 64 bits so that adding 4 or 8 to a size near the 32-bit limit cannot wrap round and
    // pass the bounds tests.
    const uint64_t colorSize = GetU32(file);
    if (4 + colorSize > size)
        return "the picture is damaged: its colour part claims " + std::to_string(colorSize) +
               " bytes, the file holds " + std::to_string(size - 4) + "; the game draws it without its mask";
    if (const std::string problem = PictureProblem(file + 4, size_t(colorSize)); !problem.empty())
        return "the picture does not decode: its colour part: " + problem + "; the game draws nothing in its place";
    // With a colour size of 60 in a file of 100 bytes, the mask is the 32 bytes from offset 68. A
    // file of 68 bytes or fewer has no mask to decode and passes.
    if (8 + colorSize < size)
        if (const std::string problem = PictureProblem(file + 8 + colorSize, size_t(size - 8 - colorSize));
            !problem.empty())
            return "the picture is damaged: its mask does not decode: " + problem + "; the game draws it opaque";
    return std::string();
}

std::string FontReport(cMemoryStream& bytes)
{
    cFontFile font;
    if (const std::string problem = ReadFontFileProblem(bytes, font); !problem.empty())
        return "the font is damaged: " + problem;
    // Only the presence of a texture under that name is tested here, not whether its bytes decode.
    if (!cTextureResource::GetRegistry().Find(cNameId(font.textureName)))
        return "the font's glyph picture '" + font.textureName +
               "' is not in the content: the game draws none of its text";
    return std::string();
}

// Both passes of MediaProblems split the list by this test, so a resource is handled in exactly
// one of them. Composite textures do not count as pictures here and stay on the calling thread.
bool IsPicture(const cResource& resource)
{
    const cNameId type = resource.GetTypeKey();
    return type == GetTextureTypeKey() || type == GetDdsTextureTypeKey() || type == GetPvrTextureTypeKey();
}

} // namespace

std::string MediaProblem(const cResource& resource)
{
    const cNameId type = resource.GetTypeKey();
    const bool picture = IsPicture(resource);
    const bool sound = type == GetSoundTypeKey();
    const bool movie = type == GetOgvTypeKey();
    const bool font = type == GetFontTypeKey();
    const bool composite = type == GetCompositeTextureTypeKey();
    // Other kinds leave before their bytes are copied.
    if (!picture && !sound && !movie && !font && !composite)
        return std::string();
    cMemoryStream bytes;
    if (!resource.GetAccessor() || !resource.GetAccessor()->CopyTo(bytes)) {
        // The copy fails alike for a file emptied and one that cannot be read.
        const auto* file = dynamic_cast<const cFileDataAccessor*>(resource.GetAccessor());
        // With an error code file_size does not throw when the file is gone; that case, like an
        // accessor that is no plain file, ends in "cannot be read".
        std::error_code error;
        if (file && std::filesystem::file_size(platform::TranslatePath(file->GetPath()), error) == 0 && !error)
            return std::string("the file is empty: the game ") + (picture || composite ? "draws nothing in its place"
                                                                  : sound              ? "plays nothing"
                                                                  : font               ? "draws none of its text"
                                                                                       : "shows nothing");
        return "cannot be read";
    }
    if (picture)
        return PictureReport(bytes);
    if (font)
        return FontReport(bytes);
    if (composite)
        return CompositeReport(bytes);
    return sound ? SoundProblem(bytes) : MovieProblem(bytes);
}

std::vector<std::string> MediaProblems(const std::vector<const cResource*>& resources)
{
    // Sized before the threads start: each writes only to the slots of the indexes it took, so no
    // lock is needed and the order matches the input.
    std::vector<std::string> problems(resources.size());
    // Pictures are decoded whole, since a damaged one may keep a whole
    // header: a content's take a second on one core, so every core takes
    // its share. The sound and movie readers stay on this thread.
    std::atomic<size_t> next{0};
    const auto decode = [&] {
        // The atomic increment gives an index to one thread only, and a thread done with a small
        // picture simply takes the next.
        for (size_t i = next++; i < resources.size(); i = next++)
            if (IsPicture(*resources[i]))
                problems[i] = MediaProblem(*resources[i]);
    };
    // The calling thread decodes too, so one helper fewer is made: 4 cores give 3, 16 are capped
    // at 8 and give 7, and an unknown count of 0 becomes 1 and gives none.
    std::vector<std::thread> helpers(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
    for (std::thread& helper : helpers)
        helper = std::thread(decode);
    decode();
    // The helpers use this function's locals by reference, and destroying a thread that is still
    // joinable ends the program, so all are joined here.
    for (std::thread& helper : helpers)
        helper.join();
    for (size_t i = 0; i < resources.size(); ++i)
        if (!IsPicture(*resources[i]))
            problems[i] = MediaProblem(*resources[i]);
    return problems;
}

} // namespace cftool
