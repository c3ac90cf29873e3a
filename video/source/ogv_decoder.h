#pragma once
// One reader's decoder of a movie (a sound channel's, or the display's when
// nothing plays the sound): its own Vorbis and Theora tracks over the
// stream's shared window, and the video clock.

#include <memory>
#include <string>

#include "sound/source/dsound/snd_source.h"
#include "video/source/theora_track.h"
#include "video/source/vorbis_track.h"

class cOgvDecoder : public cSndCursorDecoder {
public:
    cOgvDecoder(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize = cOggDemuxer::kChunkSize);
    ~cOgvDecoder() override;

    // Null when the file has no usable stream of that kind.
    cVorbisTrack* GetVorbis() const { return mVorbis.get(); }
    cTheoraTrack* GetTheora() const { return mTheora.get(); }
    // Why the picture stream found is not played ("" when it is or there
    // is none), kept after its track is dropped.
    const std::string& GetPictureProblem() const { return mPictureProblem; }

    uint32_t ReadAudio(void* buffer, uint32_t n, uint64_t playedBytes);
    void Stop();
    // The synced time: the video clock, scaled to the sound played when
    // the movie has both tracks.
    void SyncTime();
    void AdvanceTime(double seconds) { mClock += seconds; }
    void ResetTime() { mClock = 0.0; }

    double GetClock() const { return mClock; }
    double GetSyncedTime() const { return mSynced; }

private:
    std::unique_ptr<cVorbisTrack> mVorbis;
    std::unique_ptr<cTheoraTrack> mTheora;
    double mClock = 0.0;
    double mSynced = 0.0;
    std::string mPictureProblem;
};
