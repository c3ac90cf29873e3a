/*
 * Keeps a list of sounds and plays each in the effects group, either looped from Add on or once
 * after each random pause. Update has to be called regularly, since the pauses only run down
 * there.
 */
#include "sources/location/ambient_sounds.h"

#include "basic/source/random.h"
#include "sound/source/dsound/snd.h"

#include <algorithm>
#include <cctype>

namespace {

// Below this a bound counts as zero.
constexpr float kNoPause = 0.0001f;

std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

cSndGroup& Effects()
{
    return cSnd::GetInstance()->GetEffects();
}

} // namespace

void cAmbientSounds::Add(const std::string& name, float min, float max)
{
    cAmbientSound ambient;
    ambient.sound.Assign(ToLowerAscii(name));
    ambient.min = min;
    ambient.max = max;
    // Both bounds must be about zero for a loop: 0 and 0 loops, while 0 and 5 draws a pause
    // between them.
    if (min < kNoPause && max < kNoPause) {
        Effects().Play(ambient.sound, true);
        ambient.pause = 0.0f;
    } else {
        ambient.pause = RandomRange(min, max);
    }
    const bool listed = std::any_of(mSounds.begin(), mSounds.end(),
                                    [&](const cAmbientSound& s) { return s.sound.Get() == ambient.sound.Get(); });
    if (!listed)
        mSounds.push_back(std::move(ambient));
}

void cAmbientSounds::Remove(const std::string& name)
{
    if (name.empty()) {
        for (cAmbientSound& ambient : mSounds)
            Effects().Stop(ambient.sound);
        mSounds.clear();
        return;
    }
    auto it = std::find_if(mSounds.begin(), mSounds.end(),
                           [&](const cAmbientSound& s) { return s.sound && s.sound->GetName().GetString() == name; });
    if (it == mSounds.end())
        return;
    Effects().Stop(it->sound);
    mSounds.erase(it);
}

void cAmbientSounds::Update(float dt)
{
    for (cAmbientSound& ambient : mSounds) {
        if (Effects().IsPlaying(ambient.sound))
            continue;
        // The pause runs only while the sound is silent, so it is the gap between one play's end
        // and the next start. From 0.3 with a dt of 0.2 it plays on the second update, at -0.1.
        ambient.pause -= dt;
        if (ambient.pause < 0.0f) {
            Effects().Play(ambient.sound, false);
            ambient.pause = RandomRange(ambient.min, ambient.max);
        }
    }
}
