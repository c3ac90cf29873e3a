#pragma once

#include <cstdint>

namespace flume {

// The one counter behind the ids of groups, emitters, modifiers, colour
// points and diagram points.
uint32_t NextId();
void ResetIds(uint32_t first);

} // namespace flume
