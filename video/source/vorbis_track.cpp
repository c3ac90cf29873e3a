#include "video/source/vorbis_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/vorbis_setup_check.h"

namespace {

bool SoundDeviceReady()
{
    cSnd* snd = cSnd::GetInstancePointer();
    return snd && snd->GetDevice() && snd->GetDevice()->IsReady();
}

} // namespace

cVorbisTrack::cVorbisTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : cOggDemuxer(window, lock, chunkSize), mPlaying(SoundDeviceReady())
{
    vorbis_info_init(&mInfo);
    vorbis_comment_init(&mComment);
    if (!ReadHeaders() || !InitSynthesis())
        Disable();
}

cVorbisTrack::~cVorbisTrack()
{
    if (mSynthesis) {
        vorbis_block_clear(&mBlock);
        vorbis_dsp_clear(&mDsp);
    }
    vorbis_comment_clear(&mComment);
    vorbis_info_clear(&mInfo);
}

bool cVorbisTrack::IdentifyStream(ogg_packet& packet)
{
    if (GetHeaderCount() > 0)
        return false;
    return vorbis_synthesis_headerin(&mInfo, &mComment, &packet) == 0;
}

int cVorbisTrack::HeaderPacket()
{
    const int got = ogg_stream_packetout(&mStream, &mPacket);
    if (got <= 0)
        return got;
    // The setup header: one libvorbis takes but would die decoding after.
    // Every reader of the movie makes a track, so the movie's owner tells
    // the author once that its sound does not decode.
    if (GetHeaderCount() == 2 && IsUndecodableVorbisSetup(mPacket.packet, size_t(mPacket.bytes)))
        return -1;
    return vorbis_synthesis_headerin(&mInfo, &mComment, &mPacket) == 0 ? 1 : -1;
}

bool cVorbisTrack::InitSynthesis()
{
    if (!IsActive())
        return true; // no stream: the owner drops the track
    if (vorbis_synthesis_init(&mDsp, &mInfo) != 0)
        return false;
    vorbis_block_init(&mDsp, &mBlock);
    mSynthesis = true;
    return mConverter.Build(mInfo.channels, static_cast<int>(mInfo.rate));
}

int16_t cVorbisTrack::ToSample(float s)
{
    const double scaled = std::trunc(static_cast<double>(s) * 32767.0);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

int64_t cVorbisTrack::DecodeStep(uint8_t* buffer, uint32_t capacity)
{
    if (mPendingStart < mPending.size()) {
        const size_t count = std::min<size_t>(capacity, mPending.size() - mPendingStart);
        std::memcpy(buffer, mPending.data() + mPendingStart, count);
        mPendingStart += count;
        if (mPendingStart == mPending.size()) {
            mPending.clear();
            mPendingStart = 0;
        }
        return static_cast<int64_t>(count);
    }
    if (!mSynthesis)
        return -1;
    float** pcm = nullptr;
    const int samples = vorbis_synthesis_pcmout(&mDsp, &pcm);
    if (samples <= 0) {
        if (ogg_stream_packetout(&mStream, &mPacket) <= 0)
            return -1;
        if (vorbis_synthesis(&mBlock, &mPacket) != 0)
            return 0; // a broken packet is skipped
        vorbis_synthesis_blockin(&mDsp, &mBlock);
        return 0;
    }
    const int channels = mInfo.channels;
    const uint32_t inBytes = static_cast<uint32_t>(samples) * channels * 2;
    const uint64_t needed = mConverter.RequiredBytes(inBytes);
    const bool direct = needed <= capacity;
    uint8_t* out = buffer;
    if (!direct) {
        mScratch.resize(needed);
        out = mScratch.data();
    }
    auto* samplesOut = reinterpret_cast<int16_t*>(out);
    for (int i = 0; i < samples; ++i)
        for (int c = 0; c < channels; ++c)
            samplesOut[static_cast<size_t>(i) * channels + c] = ToSample(pcm[c][i]);
    vorbis_synthesis_read(&mDsp, samples);
    const int64_t converted = mConverter.Convert(out, inBytes, needed);
    if (converted < 0)
        return 0;
    if (mDsp.granulepos > 0 && mInfo.rate > 0) {
        std::lock_guard<std::mutex> guard(mTimeLock);
        mTimeMap.push_back(
            {mConverted + static_cast<uint64_t>(converted), static_cast<double>(mDsp.granulepos) / mInfo.rate});
    }
    mConverted += static_cast<uint64_t>(converted);
    if (direct)
        return converted;
    // Only the converted bytes are kept: the rest of the scratch is unused.
    mPending.assign(out, out + converted);
    mPendingStart = 0;
    return 0;
}

uint32_t cVorbisTrack::Read(void* buffer, uint32_t n, uint64_t playedBytes)
{
    {
        std::lock_guard<std::mutex> guard(mTimeLock);
        mPlayed = playedBytes;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t delivered = 0;
    while (delivered < n) {
        const int64_t step = DecodeStep(out + delivered, n - delivered);
        if (step > 0) {
            delivered += static_cast<uint32_t>(step);
        } else if (step < 0 && !FeedPages()) {
            mFinished = true;
            mPlaying = false;
            break;
        }
    }
    return delivered;
}

double cVorbisTrack::ScaleTime(double t)
{
    std::lock_guard<std::mutex> guard(mTimeLock);
    while (t >= 0.0001 && !mTimeMap.empty()) {
        const TimeMark& mark = mTimeMap.front();
        if (mPlayed < mark.bytes)
            break;
        mRatio = mark.seconds / t;
        mTimeMap.pop_front();
    }
    return mRatio * t;
}
