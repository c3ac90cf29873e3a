#pragma once
// Ogg Vorbis sounds through vorbisfile, read over the decoder's own data
// window. One decoder serves every channel of its resource: each read
// seeks to the reading cursor first.

#include <cstdint>
#include <memory>
#include <string>

#include <vorbis/vorbisfile.h>

#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_source.h"

// Opens vf over the window (which must outlive it) with the window's read,
// seek, close and tell callbacks; initial bytes already taken from the
// window may be handed over. Returns ov_open_callbacks' result (0 on
// success).
int OpenOggVorbis(cDataWindow& window, OggVorbis_File& vf, const char* initial = nullptr, long initialBytes = 0);

class cOggVorbisDecoder : public cSndSource {
public:
    // The factory: a decoder when the window holds an Ogg Vorbis stream,
    // else null. The window's position is kept.
    static std::unique_ptr<cSndSource> Create(cDataWindow& window);

    ~cOggVorbisDecoder() override;
    cOggVorbisDecoder(const cOggVorbisDecoder&) = delete;
    cOggVorbisDecoder& operator=(const cOggVorbisDecoder&) = delete;

    float GetDuration() override;
    uint32_t GetLength() override;
    const cSndFormat& GetFormat() override { return mFormat; }
    uint32_t Read(cSndCursor& cursor, void* buffer, uint32_t n) override;
    std::string GetDamage() const override { return mDamage; }

private:
    cOggVorbisDecoder() = default;
    bool Open(const cDataWindow& window);
    // Frames in the stream; 0 when unknown.
    int64_t TotalFrames();

    cDataWindow mWindow; // own copy; the callbacks read through it
    OggVorbis_File mFile{};
    bool mOpen = false;
    cSndFormat mFormat;
    std::string mDamage; // holes and a missing end the pages show
};
