#pragma once

#include "sound/source/dsound/snd_resource.h"

// Plays the sound once in the effects group; nothing for an empty handle.
void PlayEffectSound(const cSndResourceHandle& sound);
