#pragma once
// A location's ambient sounds: each plays in the sound service's effects
// group, once per random pause, or looped from the start when it has no
// pause range. Main thread.

#include "sound/source/dsound/snd_resource.h"

#include <string>
#include <vector>

struct cAmbientSound {
    cSndResourceHandle sound; // may be empty
    float pause = 0.0f;       // seconds until the next play
    float min = 0.0f;
    float max = 0.0f;
};

class cAmbientSounds {
public:
    // The sound is the resource named by the name in lower case. Without a
    // pause range it loops at once; a sound already listed is not added
    // again.
    void Add(const std::string& name, float min, float max);
    // The empty name stops and removes every sound; otherwise the first
    // whose resource bears exactly that name.
    void Remove(const std::string& name);
    // Counts down the pause of every sound that is not playing and plays it
    // once when the pause runs out, drawing the next pause.
    void Update(float dt);

    const std::vector<cAmbientSound>& GetSounds() const { return mSounds; }

private:
    std::vector<cAmbientSound> mSounds;
};
