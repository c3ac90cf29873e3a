#pragma once
// The PCM source interface that sound resources and the movie's sound
// stream implement, and one reader's position in such a source.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/pcm_format.h"

// The format record of a source: the 18-byte header, then any extra bytes
// the file carried after it (none for PCM).
struct cSndFormat {
    platform::PcmFormat header{};
    std::vector<uint8_t> extra;
};

// State a source may attach to one cursor (the movie's sound stream keeps
// its own decoder per reader); deleted with the cursor.
class cSndCursorDecoder {
public:
    virtual ~cSndCursorDecoder() = default;
};

// One channel's position in a source.
struct cSndCursor {
    uint64_t position = 0;    // next read: PCM bytes (WAV) or frames (Ogg Vorbis)
    float time = 0.0f;        // the position in seconds (Ogg Vorbis only)
    bool loop = false;        // continue from the start at the end of the data
    bool end = false;         // the data is exhausted
    uint32_t playedBytes = 0; // bytes the output consumed (kept by the channel)
    std::unique_ptr<cSndCursorDecoder> decoder;
};

// Shared by every channel that plays its resource; each read starts at the
// cursor's position, so channels read independently. Callers serialise
// reads (the sound device's lock).
class cSndSource {
public:
    virtual float GetDuration() = 0;
    // Bytes of PCM data.
    virtual uint32_t GetLength() = 0;
    // Describes the PCM that Read delivers.
    virtual const cSndFormat& GetFormat() = 0;
    // What is wrong with the file that still plays (a cut one plays what is
    // there), for the log; empty when it is whole.
    virtual std::string GetDamage() const { return std::string(); }
    virtual ~cSndSource() = default;
    // Back to the start: position, time and played bytes 0, end cleared;
    // the loop flag and the cursor's decoder stay.
    virtual void Rewind(cSndCursor& cursor);
    // Up to n bytes of PCM from the cursor's position; advances the cursor.
    // A looping cursor wraps to the start of the data within the same read.
    virtual uint32_t Read(cSndCursor& cursor, void* buffer, uint32_t n) = 0;
};
