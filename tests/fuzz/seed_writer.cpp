// Writes the seed corpora of the fuzz targets with the project's own
// writers: cf_fuzz_seeds CORPUS_FOLDER makes CORPUS_FOLDER/NAME/ for every
// target. The checked-in corpus/ was made by it; the reproducers of faults
// found before sit beside its seeds under their own names.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basic/source/win32/folders.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/scene_flat_form.h"
#include "graphics/source/default/font_file.h"
#include "graphics/source/directx/gscene_file.h"
#include "graphics/source/directx/particles_file.h"
#include "platform/d3dx/image_file.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "sources/achievements.h"
#include "sources/game_progress.h"
#include "tests/flume/flume_fixture.h"
#include "tests/basic/cursor/cursor_fixture.h"
#include "tests/sound/crafted_vorbis.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/video/movie_fixture.h"

namespace fs = std::filesystem;

namespace {

// The corpus folder, set by main before the first Put. Descriptions and Saves also keep temporary
// folders in it, pack_source and users, and remove them when done, so no target can take those
// names.
fs::path gRoot;

// Writes one seed as gRoot/target/name, making the folder at need and replacing a file of that
// name. The overloads below all end here. The file stream is a temporary, so the file is closed
// when the statement ends.
void Put(const std::string& target, const std::string& name, const void* data, size_t size)
{
    fs::create_directories(gRoot / target);
    std::ofstream(gRoot / target / name, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}
void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    Put(target, name, bytes.data(), bytes.size());
}
void Put(const std::string& target, const std::string& name, const std::string& bytes)
{
    Put(target, name, bytes.data(), bytes.size());
}
void Put(const std::string& target, const std::string& name, cMemoryStream& stream)
{
    Put(target, name, stream.GetData(), stream.GetSize());
}

cMemoryStream StreamOf(const std::string& text)
{
    cMemoryStream stream;
    stream.Write(text.data(), uint32_t(text.size()));
    stream.Seek(0, cDataStream::kSeekBegin);
    return stream;
}

// The button's text is a key of chapter, section and item, and kTexts below holds a row under just
// that key: default, default, play.
const char kScene[] = "<resource name=\"menu\" type=\"scene\">"
                      "<object name=\"back\" visible=\"true\" local=\"1 0 0 0 1 0 0 0 1 5 6 0\">"
                      "<button name=\"play\" marker=\"*\" color=\"0xff808080\" text=\"default\\default\\play\"/>"
                      "</object></resource>";
const char kTexts[] = "<resource name=\"texts\" type=\"texts\"><chapter name=\"default\"><section name=\"default\">"
                      "<item name=\"play\" text=\"Play\"/><item name=\"quit\" text=\"Quit\"/>"
                      "</section></chapter></resource>";

// The XML seeds are the two texts above as they stand; the binary ones come from parsing those
// texts and handing the result to the project's writers.
void Descriptions()
{
    Put("xml", "scene.xml", std::string(kScene));
    Put("xml", "texts.xml", std::string(kTexts));
    Put("resource_container", "scene.resource", std::string(kScene));
    Put("resource_container", "texts.resource", std::string(kTexts));

    cMemoryStream text = StreamOf(kScene);
    cXmlDocument document(text);
    cSceneDescription root;
    ReadSceneDescriptionXml(document.root, root);
    // The scene goes out again from its parsed tree, so menu.xml holds the writer's own form of
    // it, and the binary seed comes from the same tree.
    cXmlDocument written("resource");
    WriteSceneDescriptionXml(written.root, root);
    cMemoryStream xml;
    written.Save(xml);
    Put("scene_xml", "menu.xml", xml);
    cMemoryStream binary;
    WriteSceneBinary(binary, root);
    Put("scene_binary", "menu.bin", binary);
    // Reproducer: nesting that overflowed the stack of the XML reader.
    std::string deep = "<resource>";
    // The two loops balance, so the tags all close: 5000 elements, each inside the one before,
    // about 35 KB in all.
    for (int i = 0; i < 5000; ++i)
        deep += "<o>";
    for (int i = 0; i < 5000; ++i)
        deep += "</o>";
    Put("scene_xml", "repro_nested_5000.xml", deep + "</resource>");

    cMemoryStream textsXml = StreamOf(kTexts);
    cXmlDocument textsDocument(textsXml);
    // The table gets no data accessor, as its rows come from LoadDescription and not from a pack.
    cTextsResource texts(cNameId("texts"), nullptr);
    texts.LoadDescription(textsDocument.root);
    cMemoryStream table;
    texts.Save(table);
    Put("text_table", "texts.bin", table);

    // The container reads a folder, so two files are laid out on disk first. The inner block
    // destroys the container before its folder is removed.
    const fs::path folder = gRoot / "pack_source";
    fs::create_directories(folder);
    std::ofstream(folder / "list.xml") << "<list><a value=\"1\"/></list>";
    std::ofstream(folder / "texts.resource") << kTexts;
    {
        cResourcesContainer container(folder.string());
        cMemoryStream pack;
        container.WritePack(pack);
        Put("pack", "two.pack", pack);
    }
    fs::remove_all(folder);
}

// A picture of one level: 4 texels of 4 bytes give the pitch of 16, and 2 rows give the 32 bytes.
// Multiplying by 37 and keeping the low byte gives 32 different values, such as 3 for i = 7, where
// 259 wraps.
platform::DecodedImage SmallImage()
{
    platform::DecodedImage image;
    image.format = platform::Format::kA8R8G8B8;
    platform::ImageLevel level;
    level.width = 4;
    level.height = 2;
    level.pitch = 16;
    for (uint32_t i = 0; i < 32; ++i)
        level.bytes.push_back(uint8_t(i * 37));
    image.levels.push_back(level);
    return image;
}

void Pictures()
{
    const platform::DecodedImage image = SmallImage();
    const struct {
        platform::ImageFileFormat format;
        const char* name;
    } kinds[] = {{platform::ImageFileFormat::kPng, "small.png"},
                 {platform::ImageFileFormat::kJpg, "small.jpg"},
                 {platform::ImageFileFormat::kTga, "small.tga"},
                 {platform::ImageFileFormat::kBmp, "small.bmp"}};
    for (const auto& kind : kinds) {
        std::vector<uint8_t> bytes;
        if (platform::EncodeImageFile(image, kind.format, &bytes))
            Put("image", kind.name, bytes);
    }
    std::vector<uint8_t> dds;
    if (platform::EncodeDds(image, &dds))
        Put("dds", "small.dds", dds);

    // Legacy PVR: a 52-byte header (version 2) and 2 x 2 RGBA texels.
    std::string pvr;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            pvr += char(uint8_t(v >> (8 * i)));
    };
    // Thirteen values of 4 bytes make the 52 that the first one states; the 16 bytes added after
    // them are 2 x 2 texels of 4 bytes.
    for (uint32_t v : {52u, 2u, 2u, 0u, 18u, 16u, 32u, 0u, 0u, 0u, 0u, 0x21525650u, 1u})
        u32(v);
    pvr += std::string(16, '\x7f');
    Put("pvr", "rgba.pvr", pvr);

    Put("cursor", "solid.cur", cursor_fixture::SolidCursor(8, 0xFF336699, 2, 3));
    // Reproducers: PNG pictures with an empty first data chunk, with a data
    // chunk declaring 2 GB, and of another size than their entry.
    std::vector<uint8_t> png;
    platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png);
    // Puts an extra IDAT chunk into a copy of the PNG. The length it declares and the bytes
    // present are separate, so the two may disagree: 0x7FFFFFF0 is declared below with only 16
    // zero bytes behind it. The 4 further bytes take the place of the checksum and stay zero.
    auto withChunk = [&](uint32_t length, size_t present) {
        std::vector<uint8_t> out = png;
        std::vector<uint8_t> chunk = {
            uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length), 'I', 'D', 'A', 'T'};
        chunk.resize(chunk.size() + present + 4);
        // 33 is the end of the IHDR chunk: 8 bytes of signature, then 4 of length, 4 of type, 13
        // of data and 4 of checksum. The extra chunk thus comes before the encoder's own data.
        out.insert(out.begin() + 33, chunk.begin(), chunk.end());
        return out;
    };
    Put("cursor", "repro_empty_idat.cur", cursor_fixture::MakeDirectory({{4, 2, 0, 0, withChunk(0, 0)}}));
    Put("cursor", "repro_idat_2gb.cur", cursor_fixture::MakeDirectory({{4, 2, 0, 0, withChunk(0x7FFFFFF0, 16)}}));
    // The entry says 32 x 32 while the PNG inside is 4 x 2; the two entries above state the true
    // size.
    Put("cursor", "repro_size_not_entry.cur", cursor_fixture::MakeDirectory({{32, 32, 0, 0, png}}));
    Put("image", "repro_empty_idat.png", withChunk(0, 0));
    cursor_fixture::Ani ani;
    ani.frames = {cursor_fixture::SolidCursor(4, 0xFF000001), cursor_fixture::SolidCursor(3, 0xFF000002)};
    ani.flags = 3;
    ani.steps = 2;
    ani.sequence = {1, 0};
    ani.rates = {1, 2};
    Put("cursor", "two.ani", cursor_fixture::MakeAni(ani));
}

void Graphics()
{
    cFontFile font;
    cMemoryStream fontBytes;
    WriteFontFile(fontBytes, font);
    Put("font", "empty.font", fontBytes);

    cParticleEffectDesc effect;
    effect.name = cNameId("sparks");
    effect.playName = cNameId("play");
    cParticleEmitterDesc emitter;
    cParticleLayerDesc layer;
    // Layer, emitter and effect are filled from the inside out, since push_back stores a copy and
    // later changes to the local would not reach it.
    layer.samples = 2;
    layer.duration = 1.0f;
    emitter.layers.push_back(layer);
    effect.emitters.push_back(emitter);
    cMemoryStream particles;
    WriteParticleEffects(particles, {effect});
    Put("particles", "sparks.ee", particles);

    cGSceneFileData model;
    cMemoryStream modelBytes;
    WriteGSceneFile(model, modelBytes);
    Put("model", "empty.gscene", modelBytes);
}

void Sounds()
{
    platform::PcmFormat format;
    format.tag = platform::kPcmTag;
    format.channels = 1;
    format.sampleRate = 8000;
    format.bitsPerSample = 16;
    // The last two values follow from the others: 1 channel of 16 bits is 2 bytes a block, and
    // 8000 blocks a second are 16000 bytes.
    format.blockAlign = 2;
    format.byteRate = 16000;
    Put("wav", "ramp.wav", sound_test::WavFile(format, sound_test::Ramp(256)));
    Put("ogg_vorbis", "tone.ogg", sound_test::EncodeOgg(sound_test::Tone(8000, 1, 0.1, 440), 1, 8000));
    // Reproducer: a type-0 residue whose stage book has no dimensions;
    // libvorbis divided by them in the first audio packet (SIGFPE).
    sound_test::CraftedVorbis crafted;
    // One description is changed step by step from here, and a setting stays until it is replaced,
    // so moving or dropping a step changes the seeds after it.
    crafted.stageDimension = 0;
    Put("ogg_vorbis", "repro_residue_book_no_dimensions.ogg", sound_test::CraftVorbis(crafted));
    Put("movie", "repro_sound_residue_book_no_dimensions.ogv", sound_test::CraftVorbis(crafted));
    // Reproducer: a lookup-1 book of no dimensions; libvorbis counted its
    // values without end as decoding began.
    crafted.stageLookup = 1;
    Put("ogg_vorbis", "repro_lookup1_book_no_dimensions.ogg", sound_test::CraftVorbis(crafted));
    Put("movie", "repro_sound_lookup1_book_no_dimensions.ogv", sound_test::CraftVorbis(crafted));
    crafted.stageLookup = 2;
    // Books of no dimensions or no used entries elsewhere, refused with them.
    crafted.residueType = 2;
    Put("ogg_vorbis", "repro_residue2_book_no_dimensions.ogg", sound_test::CraftVorbis(crafted));
    crafted.residueType = 0;
    crafted.stageDimension = 1;
    crafted.stageUsed = false;
    Put("ogg_vorbis", "repro_residue_book_no_entries.ogg", sound_test::CraftVorbis(crafted));
    crafted.stageUsed = true;
    crafted.floorPartition = true;
    crafted.floorClassBook = true;
    Put("ogg_vorbis", "floor_class_book.ogg", sound_test::CraftVorbis(crafted));
    crafted.floorUsed = false;
    Put("ogg_vorbis", "repro_floor_book_no_entries.ogg", sound_test::CraftVorbis(crafted));
    // Drops all settings made above, so the next stream starts from the defaults with
    // stageDimension alone set.
    crafted = sound_test::CraftedVorbis();
    // Reproducer: a stream cut after its first page; vorbisfile leaked the
    // list of streams it had begun when its headers failed.
    crafted.stageDimension = 1;
    std::vector<uint8_t> cut = sound_test::CraftVorbis(crafted);
    // 58 bytes are the first Ogg page: 27 of header, 1 of segment table and the 30 of the Vorbis
    // identification packet.
    cut.resize(58);
    Put("ogg_vorbis", "repro_headers_cut.ogg", cut);

    video_test::MovieParams movie;
    movie.width = 16;
    movie.height = 16;
    movie.frames = 2;
    movie.rate = 8000;
    movie.seconds = 0.2;
    Put("movie", "small.ogv", video_test::EncodeMovie(movie));
    movie.channels = 0;
    Put("movie", "silent.ogv", video_test::EncodeMovie(movie));
    // Reproducer: a frame wider than any texture; the decoder allocated it.
    movie.width = 4112;
    movie.frames = 1;
    Put("movie", "repro_frame_too_wide.ogv", video_test::EncodeMovie(movie));
}

void Saves()
{
    flume_test::GroupSpec group;
    group.emitters.emplace_back();
    Put("flume_group", "one_emitter.fx", flume_test::BuildFile(group));

    cGameProgress progress;
    cMemoryStream progressBytes;
    progress.Save(progressBytes);
    Put("progress", "fresh.slot", progressBytes);

    const fs::path users = gRoot / "users";
    fs::create_directories(users);
    // The profile manager works under the global user data folder, so that is turned to users and
    // put back afterwards. The old path is kept as a copy, which the change does not touch.
    const std::string savedRoot = GetUserDataFolder();
    SetUserDataFolder(users.string() + "/");
    cProfileManager* manager = cProfileManager::GetInstance();
    manager->Initialize(
        "fuzz", "list", [] { return new cGameProgress; }, nullptr, 1);
    manager->CreateProfile(u"Anna");
    manager->CreateProfile(u"Bob");
    SetUserDataFolder(savedRoot);
    std::ifstream list(users / "fuzz" / "list" / "profile_desc.info", std::ios::binary);
    const std::string listBytes(std::istreambuf_iterator<char>(list), {});
    Put("profile_list", "two.info", listBytes);
    // Reproducer: the list cut inside its second entry, check value made
    // right again; it made the program delete every slot.
    std::string cut = listBytes.substr(0, listBytes.size() - 6);
    // The first 8 bytes hold the sum of all later bytes, low byte first: a sum of 0x1234 is stored
    // as 34 12 and six zeros. The cast to uint8_t keeps bytes above 127 from counting as negative
    // where char is signed.
    uint64_t sum = 0;
    for (size_t i = 8; i < cut.size(); ++i)
        sum += uint8_t(cut[i]);
    for (int i = 0; i < 8; ++i)
        cut[size_t(i)] = char(uint8_t(sum >> (8 * i)));
    Put("profile_list", "repro_cut_entry.info", cut);

    const std::string achievements = (users / "AchivList.bin").string();
    WriteAchievementLists(achievements, {{1, 2}, {3}});
    std::ifstream lists(achievements, std::ios::binary);
    Put("achievements", "three.bin", std::string(std::istreambuf_iterator<char>(lists), {}));
    fs::remove_all(users);

    // A folder stream: per folder the file count, each file's name and
    // data, then the folder count and each named sub-folder the same way.
    std::string tree;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            tree += char(uint8_t(v >> (8 * i)));
    };
    auto text = [&](const std::string& t) {
        u32(uint32_t(t.size()));
        tree += t;
    };
    u32(1), text("readme.txt"), text("hello");
    // The length 3 is given because the literal begins with a zero byte and would otherwise make
    // an empty string. The closing 0 says that data has no sub-folders; the whole stream comes to
    // 63 bytes.
    u32(1), text("data"), u32(1), text("a.bin"), text(std::string("\0\1\2", 3)), u32(0);
    Put("folder_stream", "tree.bin", tree);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cf_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    gRoot = argv[1];
    Descriptions();
    Pictures();
    Graphics();
    Sounds();
    Saves();
    return 0;
}
