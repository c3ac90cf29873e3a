#pragma once
// Builds engine particle-effect data from an XML description; what
// `cftool ee` writes and what tests make their fixtures with:
//
// <particles>
//   <effect name="sparks" [play="sparks"] [delay="seconds"]>
//     <emitter [shape="0-3"] [a="x y z"] [b="x y z"] [angle="degrees"]>
//       <layer [samples="10"] [duration="seconds"] [loop="true"] [shared_random="true"]
//              [blend="0-4"] [life="min max"] [rect="uA vA uB vB"] [texture] [effect]>
//         <emission sample min max/>
//         <velocity_x|velocity_y|velocity_z|size|spin sample min max/>
//         <alpha sample value/>
//         <color sample value="r g b [a]"/>
//       </layer>
//     </emitter>
//   </effect>
// </particles>
//
// The play name defaults to the effect's name. Keys may be listed in any
// order; they are stored sorted by sample.

#include <string>
#include <vector>

#include "graphics/source/directx/particles_file.h"

class cXmlNode;

bool BuildParticleEffectsFromXml(const cXmlNode& root, std::vector<cParticleEffectDesc>& out, std::string* error);
bool BuildParticleEffectsFromXmlText(const std::string& text, std::vector<cParticleEffectDesc>& out,
                                     std::string* error);
