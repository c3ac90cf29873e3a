// The sound service and its groups: music exclusivity and fades,
// activation, removal, and loading sounds as resources.

#include <gtest/gtest.h>

#include <algorithm>

#include "resource_man/source/resource_manager.h"
#include "sound/source/dsound/direct_sound_channel.h"
#include "tests/resource_man/resource_test_support.h"
#include "tests/sound/null_sound.h"

namespace {

using namespace sound_test;

// The fixture holds only references into the sound service, so whatever a test changes there
// outlives the fixture. TearDown therefore puts back what the tests alter: the channels and the
// active state of the service and of both groups.
class SoundGroup : public testing::Test {
protected:
    void TearDown() override
    {
        // This runs after a failed ASSERT too. The channels go first, so that activation finds
        // none to resume.
        mEffects.RemoveAll();
        mMusic.RemoveAll();
        mNs.snd->OnActivate(true);
        mEffects.SetActive(true);
        mMusic.SetActive(true);
    }
    // Steps only the service's clock, in ticks of 0.1 s by default, so Updates(14) is 1.4 s of
    // fading without any waiting.
    void Updates(int n, float seconds = 0.1f)
    {
        for (int i = 0; i < n; ++i)
            mNs.snd->Update(seconds);
    }

    // mNs has to stay declared first: members are initialised in order of declaration, and the two
    // below read it.
    NullSound& mNs = GetNullSound();
    cSndGroup& mEffects = mNs.snd->GetEffects();
    cSndGroup& mMusic = mNs.snd->GetMusic();
};

// Drives one piece through a repeat and a change of music, timing both fades by Update ticks.
TEST_F(SoundGroup, SameMusicKeepsPlayingAndANewPieceFadesTheOldOut)
{
    TestSound a("music_a", PatternWav(kOutputRate));
    TestSound b("music_b", PatternWav(kOutputRate));
    mMusic.Play(a.Handle(), false);
    ASSERT_EQ(mMusic.GetChannels().size(), 1u);
    cSndChannel* first = mMusic.GetChannels()[0];
    EXPECT_TRUE(first->IsLooping()); // music always loops
    EXPECT_EQ(first->GetState(), cSndChannel::kFadingIn);
    // Asking for the piece already playing adds no channel and does not restart it.
    mMusic.Play(a.Handle(), false);
    EXPECT_EQ(mMusic.GetChannels().size(), 1u);

    // Both pieces stay in the group while they cross over: the old one fades out as the new one
    // fades in.
    mMusic.Play(b.Handle(), true);
    ASSERT_EQ(mMusic.GetChannels().size(), 2u);
    cSndChannel* second = mMusic.GetChannels()[1];
    EXPECT_EQ(first->GetState(), cSndChannel::kFadingOut);
    EXPECT_EQ(second->GetState(), cSndChannel::kFadingIn);

    // 1.4 s falls between the two fade times: the fade-in of 1 s is over, the fade-out of 1.5 s is
    // not.
    Updates(14);
    EXPECT_EQ(mMusic.GetChannels().size(), 2u);
    EXPECT_EQ(second->GetState(), cSndChannel::kPlaying); // its fade-in takes 1 s
    // This makes 1.6 s, one tick beyond the 1.5 s, so rounding in the sum of the ticks cannot
    // decide the result. From here on the test no longer touches first, whose channel has left the
    // group.
    Updates(2);
    ASSERT_EQ(mMusic.GetChannels().size(), 1u); // 1.5 s later the old piece is gone
    EXPECT_EQ(mMusic.GetChannels()[0], second);
    EXPECT_FALSE(mMusic.IsPlaying(a.Handle()));

    mMusic.StopAll(); // music fades out rather than stopping
    EXPECT_EQ(second->GetState(), cSndChannel::kFadingOut);
}

// The second channel starts two passes after the first, so a decoder that kept one shared position
// would give wrong cursors. The tone lasts 5 s because both channels must stay short of its end
// while they read 3 s ahead.
TEST_F(SoundGroup, AnEffectTwiceGivesTwoIndependentChannels)
{
    TestSound ogg("effect_ogg", EncodeOgg(Tone(kOutputRate, 2, 5.0, 330), 2, kOutputRate));
    ASSERT_NE(ogg.Resource()->GetSource(), nullptr);
    mEffects.Play(ogg.Handle(), false);
    mNs.Pass();
    mNs.Pass();
    mEffects.Play(ogg.Handle(), false);
    const auto channels = mEffects.GetChannels();
    ASSERT_EQ(channels.size(), 2u);
    for (int i = 0; i < 3; ++i)
        mNs.Pass();
    // Each streams from the one shared decoder at its own place: 3 s ahead
    // of what it has played.
    EXPECT_EQ(channels[0]->GetCursor().position, 3 * kOutputRate + 5 * kPassFrames);
    // The position counts sample frames here, whereas for WAV sources it counts bytes; playedBytes
    // is in bytes for both, 4 to a frame of two 16-bit channels.
    EXPECT_EQ(channels[1]->GetCursor().position, 3 * kOutputRate + 3 * kPassFrames);
    EXPECT_EQ(channels[0]->GetCursor().playedBytes, 5 * kPassFrames * 4);
    EXPECT_EQ(channels[1]->GetCursor().playedBytes, 3 * kPassFrames * 4);
    // Effects stop at once, unlike music, which fades. The stopped channels stay in the group
    // until an Update drops them.
    mEffects.StopAll();
    EXPECT_EQ(channels[0]->GetState(), cSndChannel::kStopped);
    EXPECT_EQ(channels[1]->GetState(), cSndChannel::kStopped);
}

// While the service is inactive, a new channel is made but its buffer, refills and fade all stand
// still; activation then starts the fade from its full length.
TEST_F(SoundGroup, PlayWhileInactiveStaysPausedUntilActivation)
{
    TestSound sound("inactive", PatternWav(kOutputRate / 2));
    mNs.snd->OnActivate(false);
    mEffects.Play(sound.Handle(), true);
    ASSERT_EQ(mEffects.GetChannels().size(), 1u);
    // The cast reaches the device buffer, which the base channel does not offer; it relies on the
    // null sound making cDirectSoundChannel objects.
    auto* channel = static_cast<cDirectSoundChannel*>(mEffects.GetChannels()[0]);
    EXPECT_EQ(channel->GetState(), cSndChannel::kPaused);
    EXPECT_FALSE(channel->GetBuffer()->IsPlaying());
    // Inactive: no refills, no fades.
    const uint32_t queued = channel->GetQueuedBytes();
    for (int i = 0; i < 5; ++i)
        mNs.Pass();
    Updates(5);
    EXPECT_EQ(channel->GetQueuedBytes(), queued);
    // The timer counts down from kFadeInTime, so the full value shows that no fade time was used
    // up while paused.
    EXPECT_EQ(channel->GetFadeTimer(), cSndChannel::kFadeInTime);

    mNs.snd->OnActivate(true);
    EXPECT_EQ(channel->GetState(), cSndChannel::kFadingIn);
    EXPECT_TRUE(channel->GetBuffer()->IsPlaying());
    // 1.1 s is just past the 1 s fade-in.
    Updates(11);
    EXPECT_EQ(channel->GetState(), cSndChannel::kPlaying);
}

// IsPlaying tells whether the group still has a channel for the sound, not whether it can be
// heard: a stopped one counts until an Update made while active removes it.
TEST_F(SoundGroup, FinishedChannelsStayWhileInactive)
{
    TestSound sound("finished", PatternWav(1000));
    mEffects.Play(sound.Handle(), false);
    mEffects.Stop(sound.Handle());
    EXPECT_TRUE(mEffects.IsPlaying(sound.Handle()));
    mNs.snd->OnActivate(false);
    Updates(3);
    EXPECT_TRUE(mEffects.IsPlaying(sound.Handle()));
    mNs.snd->OnActivate(true);
    Updates(1);
    EXPECT_FALSE(mEffects.IsPlaying(sound.Handle()));
}

// Update drops a released channel but keeps a held one even after it has stopped, so the holder's
// pointer stays usable.
TEST_F(SoundGroup, HeldChannelsStayAndReleasedOnesGo)
{
    TestSound sound("held", PatternWav(1000));
    cSndChannel* held = mEffects.CreateChannel(sound.Handle());
    cSndChannel* released = mEffects.CreateChannel(sound.Handle());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(released, nullptr);
    held->SetHeld(true);
    held->Play();
    held->Stop();
    released->Release();
    Updates(1);
    const auto left = mEffects.GetChannels();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], held);
}

// Switching off one group differs from deactivating the service, which pauses what is played: here
// loops are suspended to return later, while sounds that play once are stopped for good.
TEST_F(SoundGroup, AnInactiveGroupParksLoopsAndStopsTheRest)
{
    TestSound loop("parked_loop", PatternWav(kOutputRate));
    TestSound once("parked_once", PatternWav(kOutputRate));
    mEffects.Play(loop.Handle(), true);
    mEffects.Play(once.Handle(), false);
    // auto copies the list, so indexes 0 and 1 keep their meaning when another channel is created
    // below.
    auto channels = mEffects.GetChannels();
    ASSERT_EQ(channels.size(), 2u);
    mEffects.SetActive(false);
    EXPECT_EQ(channels[0]->GetState(), cSndChannel::kSuspendedFadingIn);
    EXPECT_EQ(channels[1]->GetState(), cSndChannel::kStopped);
    // A channel made in an inactive group is stopped at once.
    EXPECT_EQ(mEffects.CreateChannel(once.Handle())->GetState(), cSndChannel::kStopped);
    mEffects.SetActive(true);
    EXPECT_EQ(channels[0]->GetState(), cSndChannel::kFadingIn);
    EXPECT_TRUE(static_cast<cDirectSoundChannel*>(channels[0])->GetBuffer()->IsPlaying());
}

TEST_F(SoundGroup, SoundsThatDoNotLoadDoNotPlay)
{
    LogCapture log;
    // The ramp begins 0, 1, 2, 3, which matches neither the "RIFF" nor the "OggS" signature.
    TestSound junk("junk", Ramp(4000));
    EXPECT_EQ(junk.Resource()->GetSource(), nullptr);
    // One line names the sound that cannot be decoded.
    EXPECT_EQ(log.Count("Sound junk cannot be decoded as WAV or Ogg Vorbis"), 1u) << log.All();
    mEffects.Play(junk.Handle(), false);
    EXPECT_EQ(mEffects.CreateChannel(junk.Handle()), nullptr);

    // A described sound has no data accessor: its load fails cleanly.
    cSndResource described(cNameId("described_sound"), nullptr);
    cSndResourceHandle handle;
    handle.Assign("described_sound");
    // Constructing the resource was enough for its name to find it. The handle is declared after
    // the resource, so it is destroyed first and gives up its reference in time.
    ASSERT_EQ(handle.Get(), &described);
    EXPECT_EQ(described.GetSource(), nullptr);
    mEffects.Play(handle, false);
    mMusic.Play(cSndResourceHandle(), false);
    EXPECT_TRUE(mEffects.GetChannels().empty());
    EXPECT_TRUE(mMusic.GetChannels().empty());
    // Still the one line from junk: neither the described sound nor the empty handle adds another.
    EXPECT_EQ(log.Count("Sound "), 1u) << log.All();
}

TEST_F(SoundGroup, ACutSoundPlaysWhatIsThereAndTheLogNamesIt)
{
    LogCapture log;
    std::vector<uint8_t> bytes = PatternWav(1000);
    // The pattern of 1000 frames has 2004 data bytes: 2 per frame and the 4 that the decoder
    // skips. Cutting 1000 off the end leaves 1004.
    bytes.resize(bytes.size() - 1000);
    TestSound cut("cut_sound", bytes);
    ASSERT_NE(cut.Resource()->GetSource(), nullptr);
    EXPECT_EQ(cut.Resource()->GetSource()->GetLength(), 1000u); // 1004 there, less the 4 skipped
    EXPECT_EQ(log.Count("Sound cut_sound is damaged: its data chunk says 2004 bytes, the file holds 1004: cut short"),
              1u)
        << log.All();
    // A whole one says nothing.
    TestSound whole("whole_sound", PatternWav(1000));
    ASSERT_NE(whole.Resource()->GetSource(), nullptr);
    EXPECT_EQ(log.Count("Sound "), 1u) << log.All();
}

TEST_F(SoundGroup, SoundFilesAreResourcesOfTypeSound)
{
    cResourceManager* manager = cResourceManager::Acquire();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->FindExtensionType("wav"), GetSoundTypeKey());
    EXPECT_EQ(manager->FindExtensionType("ogg"), GetSoundTypeKey());
    auto made = manager->CreateByType(GetSoundTypeKey(), cNameId("made_sound"),
                                      std::make_unique<MemoryAccessor>(PatternWav(100)));
    // This also makes the static_cast at the end of the test valid.
    ASSERT_NE(dynamic_cast<cSndResource*>(made.get()), nullptr);
    EXPECT_EQ(mNs.snd->GetName(), std::string("cSnd"));
    // Its refill thread stops before the manager deletes the sounds.
    const auto services = GetServiceList().GetServices();
    const auto at = [&](cService* s) { return std::find(services.begin(), services.end(), s) - services.begin(); };
    EXPECT_GT(at(mNs.snd), at(manager));
    {
        // The inner scope limits the handle's life. When it ends, the decoded source is dropped,
        // though made still owns the resource itself.
        cSndResourceHandle handle("made_sound");
        ASSERT_NE(handle->GetSource(), nullptr);
        EXPECT_EQ(handle->GetSource()->GetLength(), 200u);
    }
    EXPECT_EQ(static_cast<cSndResource*>(made.get())->GetSource(), nullptr); // unloaded with the last reference
}

} // namespace
