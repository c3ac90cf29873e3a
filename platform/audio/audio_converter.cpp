/*
 * Wraps SDL's in-place PCM conversion behind a private state struct, so the header needs no SDL
 * types. Build has to succeed first: it settles the input frame size and the growth factor that
 * the size queries and Convert then read from that shared state. The caller sizes its buffer with
 * RequiredBytes, puts the input at the front and finds the result written over it.
 */
#include "platform/audio/audio_converter.h"

#include <SDL.h>

#include <climits>

namespace platform {

struct AudioConverter::State {
    SDL_AudioCVT cvt{};
    int inFrameBytes = 0;
    bool built = false;
};

AudioConverter::AudioConverter() : mState(std::make_unique<State>()) {}

AudioConverter::~AudioConverter() = default;

bool AudioConverter::Build(int channels, int rate)
{
    // Cleared first, so a failed rebuild leaves the converter refusing work instead of running on
    // a half-changed cvt.
    mState->built = false;
    if (channels < 1 || channels > 8 || rate <= 0)
        return false;
    // Needs no SDL subsystem: building and converting are pure computation.
    if (SDL_BuildAudioCVT(&mState->cvt, AUDIO_S16LSB, static_cast<Uint8>(channels), rate, AUDIO_S16LSB, kOutputChannels,
                          kOutputRate) < 0)
        return false;
    mState->inFrameBytes = channels * 2;
    mState->built = true;
    return true;
}

bool AudioConverter::IsBuilt() const
{
    return mState->built;
}

bool AudioConverter::IsPassThrough() const
{
    return mState->built && mState->cvt.needed == 0;
}

int AudioConverter::BufferFactor() const
{
    return mState->built ? mState->cvt.len_mult : 0;
}

uint64_t AudioConverter::RequiredBytes(uint32_t inBytes) const
{
    return static_cast<uint64_t>(inBytes) * static_cast<uint64_t>(BufferFactor());
}

int64_t AudioConverter::Convert(uint8_t* buffer, uint32_t inBytes, uint64_t capacity)
{
    if (!mState->built || !buffer)
        return -1;
    // Stereo input has 4-byte frames, so 1003 bytes are cut to 1000.
    inBytes -= inBytes % static_cast<uint32_t>(mState->inFrameBytes);
    // SDL keeps lengths in int, so the grown length must fit one too.
    if (inBytes > INT_MAX / static_cast<uint32_t>(mState->cvt.len_mult))
        return -1;
    if (capacity < RequiredBytes(inBytes))
        return -1;
    if (inBytes == 0)
        return 0;
    SDL_AudioCVT& cvt = mState->cvt;
    cvt.buf = buffer;
    cvt.len = static_cast<int>(inBytes);
    const int rc = SDL_ConvertAudio(&cvt);
    cvt.buf = nullptr;
    if (rc < 0)
        return -1;
    return cvt.len_cvt;
}

} // namespace platform
