#pragma once
// The location class lives with the rest of the location code.
#include "sources/location/game_location.h"
