// What "cftool flume write" and "cftool movie" write reads back through the
// game's own readers: the particle library and the movie decoder.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "flume/include/flume.h"
#include "sound/source/dsound/data_window.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built cftool as a child process and loads what it writes with the Flume library and the
// movie stream classes, so the output is held to what its readers accept. A test puts its XML into
// the temporary folder made by SetUp, starts the tool through Cftool, requires exit status 0 and
// opens the result under the path PathOf gives. In the movie test the picture one command draws is
// the next one's input, so their order matters.
class CftoolWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        mDir = fs::temp_directory_path() /
               ("cftool_writers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a run that ended before TearDown would let an old sparkle.bin or m.ogv
        // pass for new output.
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    std::string PathOf(const std::string& name) const { return (mDir / name).string(); }
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the tool is started on it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(PathOf(name)) << text; }
    int Cftool(const std::string& args) const
    {
        const std::string command =
            std::string("\"") + CF_CFTOOL_PATH + "\" " + args + " > \"" + PathOf("out.txt") + "\" 2>&1";
        return std::system(command.c_str());
    }

    fs::path mDir;
};

TEST_F(CftoolWriters, FlumeWriteGivesTemplatesTheLibraryLoads)
{
    Write("fx.xml", R"(<particles>
  <effect name="sparkle" timeline="800">
    <emitter name="stars" texture="particle_spark" max="40" rate="40" life="500 900" additive="true"/>
    <emitter name="glow" texture="particle_glow" max="12"/>
  </effect>
  <effect name="smoke" timeline="1500" loop="true">
    <emitter name="puff" texture="particle_glow" max="25" fade="true"/>
  </effect>
</particles>)");
    ASSERT_EQ(Cftool("flume write \"" + PathOf("fx.xml") + "\" \"" + PathOf("particles") + "\""), 0);
    ASSERT_TRUE(fs::exists(PathOf("particles/sparkle.bin")));

    Flume_Init();
    EXPECT_TRUE(Flume_AddEmitterGroups(PathOf("particles").c_str(), true)) << Flume_GetLastError();
    // The XML of sparkle has no loop attribute and must load as not looping. A pair is an
    // emitter's name and its max, in the XML's order, since the loop below compares by index.
    struct Case {
        const char* name;
        int timeline;
        bool loop;
        std::vector<std::pair<std::string, int>> emitters;
    } cases[] = {{"sparkle", 800, false, {{"stars", 40}, {"glow", 12}}}, {"smoke", 1500, true, {{"puff", 25}}}};
    for (const Case& c : cases) {
        IEmitterGroup* group = Flume_GetEmitterGroup(c.name);
        ASSERT_NE(group, nullptr) << c.name;
        EXPECT_EQ(group->GetTimeLineLen(), c.timeline) << c.name;
        EXPECT_EQ(group->IsLoop(), c.loop) << c.name;
        // Fatal on a mismatch, because i runs to the group's count and also indexes c.emitters.
        ASSERT_EQ(group->GetEmitterCount(), int(c.emitters.size())) << c.name;
        for (int i = 0; i < group->GetEmitterCount(); ++i) {
            EXPECT_EQ(group->GetEmitter(i)->GetName(), c.emitters[i].first);
            EXPECT_EQ(group->GetEmitter(i)->GetMaxParticles(), c.emitters[i].second);
        }
        // A copy of the template plays.
        EXPECT_NE(Flume_CreateEmitterGroup(c.name), nullptr) << c.name;
    }
    Flume_Release();

    Write("bad.xml", "<particles><effect timeline=\"10\"/></particles>");
    EXPECT_NE(Cftool("flume write \"" + PathOf("bad.xml") + "\" \"" + PathOf("bad") + "\""), 0);
}

TEST_F(CftoolWriters, MovieHasThePicturesSizeItsFramesAndItsTone)
{
    // The fill has red 0xc0 (192) far above blue 0x20 (32), which the last check of this test
    // relies on.
    Write("art.xml",
          R"(<art><image name="still" width="64" height="48" dir="."><fill color="#c04020"/></image></art>)");
    ASSERT_EQ(Cftool("art \"" + PathOf("art.xml") + "\" \"" + PathOf("") + "\""), 0);
    ASSERT_EQ(
        Cftool("movie \"" + PathOf("still.png") + "\" \"" + PathOf("m.ogv") + "\" --seconds 2 --fps 10 --tone 440"), 0);

    std::ifstream in(PathOf("m.ogv"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    cMemoryStream memory;
    memory.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    memory.Seek(0, cDataStream::kSeekBegin);
    cDataWindow window(&memory, nullptr, 0, static_cast<int32_t>(bytes.size()));
    cMovieSoundStream stream(window);
    EXPECT_EQ(stream.GetVideoWidth(), 64);
    EXPECT_EQ(stream.GetVideoHeight(), 48);
    ASSERT_TRUE(stream.HasSound());

    // The sound is the tone, not silence.
    cSndCursor sound;
    stream.Rewind(sound);
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(sound);
    ASSERT_NE(decoder, nullptr);
    std::vector<int16_t> samples(44100);
    // ReadAudio counts in bytes: room for 44100 samples is 88200 bytes, and read / 2 below turns
    // the result back into samples.
    const uint32_t read = decoder->ReadAudio(samples.data(), uint32_t(samples.size() * 2), 0);
    ASSERT_GT(read, 0u);
    int loud = 0;
    for (size_t i = 0; i < read / 2; ++i)
        loud += std::abs(samples[i]) > 1000;
    EXPECT_GT(loud, 100);

    // Twenty frames, each due at its tenth of a second, and then the end.
    cSndCursor picture;
    stream.Rewind(picture);
    stream.MuteAudio(picture);
    decoder = cMovieSoundStream::GetDecoder(picture);
    ASSERT_NE(decoder, nullptr);
    ASSERT_NE(decoder->GetTheora(), nullptr);
    std::unique_ptr<cVideoFrame> frame = stream.CreateFrameTexture();
    int frames = 0;
    // 40 steps of 0.1 seconds cover 4 seconds, twice the movie's length: surplus frames would
    // still be counted, and a stream that does not end cannot hold the loop.
    for (int step = 0; step < 40 && stream.IsPlaying(picture); ++step) {
        decoder->SyncTime();
        if (stream.WriteFrameRGB(picture, *frame))
            ++frames;
        decoder->AdvanceTime(0.1);
    }
    EXPECT_EQ(frames, 20);
    // The picture's colour survives the encoding (red over blue).
    EXPECT_GT(int(frame->texels[4 * (10 * frame->width + 10) + 2]), int(frame->texels[4 * (10 * frame->width + 10)]));
}

} // namespace
