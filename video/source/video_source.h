#pragma once
// The picture side of a movie stream. Every operation but CreateFrameTexture
// works on one reader's cursor, whose decoder holds the state.

#include <memory>

#include "sound/source/dsound/snd_source.h"
#include "video/source/video_frame.h"

class cVideoSource {
public:
    virtual bool IsPlaying(cSndCursor& cursor) = 0;
    virtual bool Loops() { return false; }
    // Seconds of the synced clock.
    virtual float GetTime(cSndCursor& cursor) = 0;
    virtual ~cVideoSource() = default;
    // Writes the frame due at the synced time when it is new; true while a
    // frame is pending.
    virtual bool WriteFrameRGB(cSndCursor& cursor, cVideoFrame& frame) = 0;
    virtual bool WriteFramePacked(cSndCursor& cursor, cVideoFrame& frame) = 0;
    virtual void ResetTime(cSndCursor& cursor) = 0;
    virtual void Stop(cSndCursor& cursor) = 0;
    virtual void MuteAudio(cSndCursor& cursor) = 0;
    virtual void AdvanceTime(cSndCursor& cursor, float seconds) = 0;
    // A frame of the movie's size.
    virtual std::unique_ptr<cVideoFrame> CreateFrameTexture() = 0;
};
