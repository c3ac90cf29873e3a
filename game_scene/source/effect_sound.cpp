#include "game_scene/source/effect_sound.h"

#include "sound/source/dsound/snd.h"

void PlayEffectSound(const cSndResourceHandle& sound)
{
    // An empty handle must not bring the sound service up.
    if (sound)
        cSnd::GetInstance()->GetEffects().Play(sound, false);
}
