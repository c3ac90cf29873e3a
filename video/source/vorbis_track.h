#pragma once
// The Vorbis stream of a movie: decodes to signed 16-bit stereo at
// 44100 Hz and keeps a map from converted bytes to stream time, so the
// picture can follow the sound the device has really played.
// Read runs on the sound device's refill thread and ScaleTime on the main
// thread; the time map and the played-bytes count are guarded.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include <vorbis/codec.h>

#include "platform/audio/audio_converter.h"
#include "video/source/ogg_demuxer.h"

class cVorbisTrack : public cOggDemuxer {
public:
    cVorbisTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize = kChunkSize);
    ~cVorbisTrack() override;

    // Up to n bytes of converted sound; fewer only when the sound has ended.
    // playedBytes is what the consumer has played so far.
    uint32_t Read(void* buffer, uint32_t n, uint64_t playedBytes);
    // Maps the video clock onto the time of the sound already played.
    double ScaleTime(double t);

    bool IsPlaying() const { return mPlaying; }
    void SetPlaying(bool playing) { mPlaying = playing; }
    // Every decoded byte has been delivered and no data is left.
    bool IsFinished() const { return mFinished; }
    int GetChannels() const { return mInfo.channels; }
    long GetRate() const { return mInfo.rate; }

    // Float samples to signed 16 bit: trunc(s x 32767) within the 16-bit range.
    static int16_t ToSample(float s);

protected:
    bool IdentifyStream(ogg_packet& packet) override;
    int HeaderPacket() override;

private:
    struct TimeMark {
        uint64_t bytes; // end of the converted output this time belongs to
        double seconds;
    };

    bool InitSynthesis();
    // Converted bytes into the buffer (or the pending buffer when they do
    // not fit): the count delivered, 0 after a step without output, -1 when
    // the stream needs more data.
    int64_t DecodeStep(uint8_t* buffer, uint32_t capacity);

    vorbis_info mInfo{};
    vorbis_comment mComment{};
    vorbis_dsp_state mDsp{};
    vorbis_block mBlock{};
    bool mSynthesis = false;
    platform::AudioConverter mConverter;
    std::vector<uint8_t> mPending;
    size_t mPendingStart = 0;
    std::vector<uint8_t> mScratch;
    std::mutex mTimeLock;
    std::deque<TimeMark> mTimeMap; // guarded by mTimeLock
    uint64_t mConverted = 0;
    uint64_t mPlayed = 0; // guarded by mTimeLock
    double mRatio = 1.0;
    bool mPlaying = false;
    bool mFinished = false;
};
