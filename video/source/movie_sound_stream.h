#pragma once
// A movie's decoded streams, shared by all its readers: the sound side is a
// sound source (16-bit stereo, 44100 Hz) that channels play, the picture
// side writes frames. Each reader's cursor gets its own decoder at Rewind.

#include <memory>
#include <string>

#include "basic/source/critical_section.h"
#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_source.h"
#include "video/source/video_source.h"

class cOgvDecoder;

class cMovieSoundStream : public cSndSource, public cVideoSource {
public:
    explicit cMovieSoundStream(const cDataWindow& window, uint32_t chunkSize = 8192);
    ~cMovieSoundStream() override;

    bool HasSound() const { return mHasSound; }
    int GetVideoWidth() const { return mWidth; }
    int GetVideoHeight() const { return mHeight; }
    // The cursor's decoder, or null before its first Rewind.
    static cOgvDecoder* GetDecoder(cSndCursor& cursor);

    // cSndSource
    float GetDuration() override { return 0.0f; }
    // What is wrong with the file (pages damaged or missing, cut short, a
    // sound that does not decode), for the log; "" when it is whole.
    std::string GetDamage() const override { return mDamage; }
    // Why a whole picture stream is not shown (a frame too large), for the
    // log; "" when it is shown or there is none.
    const std::string& GetPictureProblem() const { return mPictureProblem; }
    uint32_t GetLength() override;
    const cSndFormat& GetFormat() override { return mFormat; }
    void Rewind(cSndCursor& cursor) override;
    uint32_t Read(cSndCursor& cursor, void* buffer, uint32_t n) override;

    // cVideoSource
    bool IsPlaying(cSndCursor& cursor) override;
    float GetTime(cSndCursor& cursor) override;
    bool WriteFrameRGB(cSndCursor& cursor, cVideoFrame& frame) override;
    bool WriteFramePacked(cSndCursor& cursor, cVideoFrame& frame) override;
    void ResetTime(cSndCursor& cursor) override;
    void Stop(cSndCursor& cursor) override;
    void MuteAudio(cSndCursor& cursor) override;
    void AdvanceTime(cSndCursor& cursor, float seconds) override;
    std::unique_ptr<cVideoFrame> CreateFrameTexture() override;

private:
    cDataWindow mWindow;
    cCriticalSection mLock; // every decoder's seek-and-read on mWindow
    uint32_t mChunkSize;
    cSndFormat mFormat;
    bool mHasSound = false;
    int mWidth = 0;
    int mHeight = 0;
    std::string mDamage;
    std::string mPictureProblem;
};
