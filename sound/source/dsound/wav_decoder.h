#pragma once
// RIFF WAVE sounds: the header and chunk walker, and the source that plays
// the PCM of the "data" chunk.

#include <cstdint>
#include <memory>
#include <string>

#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/snd_source.h"

// One chunk as the walker found it.
struct cWavChunk {
    uint32_t id = 0;
    uint32_t size = 0;
    int32_t dataStart = 0; // window position just after the size field
    uint32_t form = 0;     // the 4 bytes after the size (a RIFF chunk's form type)
};

inline constexpr uint32_t kRiffId = 0x46464952; // "RIFF"
inline constexpr uint32_t kWaveId = 0x45564157; // "WAVE"
inline constexpr uint32_t kFmtId = 0x20746d66;  // "fmt "
inline constexpr uint32_t kDataId = 0x61746164; // "data"

// Walks the chunks from the parent's data start (the window's start without
// a parent) until one with the id is found. Sizes are taken as they stand
// (no pad byte after an odd size); the walk stops at the window's end.
bool FindWavChunk(cDataWindow& window, cWavChunk& chunk, const cWavChunk* parent, uint32_t id);

// Reads the RIFF chunk (its data start moved past the form type) and the
// format from the "fmt " chunk: the 16-byte PCM part, the size field set to
// 18 + extra, and for other tags the extra bytes. False when refused.
bool ReadWavHeader(cDataWindow& window, cWavChunk& riff, cSndFormat& format);

class cWavDecoder : public cSndSource {
public:
    // The factory: a decoder when the window holds a RIFF WAVE file with a
    // format and a "data" chunk, else null. The window's position is kept.
    static std::unique_ptr<cSndSource> Create(cDataWindow& window);

    float GetDuration() override;
    uint32_t GetLength() override;
    const cSndFormat& GetFormat() override { return mFormat; }
    uint32_t Read(cSndCursor& cursor, void* buffer, uint32_t n) override;
    std::string GetDamage() const override { return mDamage; }

private:
    cWavDecoder() = default;
    bool Open(const cDataWindow& window);

    cDataWindow mWindow; // own copy, cut to the end of the data
    cSndFormat mFormat;
    int32_t mDataStart = 0;
    std::string mDamage; // sizes the header gives that the file does not hold
};
