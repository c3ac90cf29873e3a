#pragma once

#include "basic/source/name_table.h"

#include <cstdint>

// Everything a controller list drives: motion tracks, model animations,
// particle effects and the game's own controllers. A controller has at most
// one selected clip and three state bits.
class cController {
public:
    enum StateBits : uint32_t {
        kLoop = 0x1,
        kPlaying = 0x4,
        kReverse = 0x8,
    };

    // The selected clip; -1 when none.
    virtual cNameId GetClip() const = 0;
    // True when every bit of the mask is set.
    virtual bool TestFlags(uint32_t mask) const = 0;
    virtual float GetTime() const = 0;
    // The duration stored for that clip name; 0 when none is stored.
    virtual float GetClipDuration(cNameId clip) const = 0;
    // The duration of the selected clip.
    virtual float GetDuration() const = 0;
    virtual ~cController() = default;
    // Stored per clip name; the selected clip follows at once.
    virtual void SetDuration(cNameId clip, float seconds) = 0;
    virtual void SetLoop(cNameId clip, bool loop) = 0;
    virtual void SetTime(float seconds) = 0;
    virtual void SetPosition(float fraction) = 0;
    virtual void SetReverse(bool reverse) = 0;
    virtual void Play(cNameId clip) = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Update(float dt) = 0;
};
