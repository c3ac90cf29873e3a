#pragma once
// Numbers a script gives, brought into the range their use allows before
// they reach the game: NaN reads as 0, anything beyond a bound as the bound,
// so that no value a script can write turns into an undefined conversion.

#include "script/source/script_args.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr double kScriptDaySeconds = 24.0 * 60.0 * 60.0;

// Argument `index` as a number in [low, high].
inline double ArgNumber(const cScriptArgs& args, int index, double low, double high)
{
    args.CheckNumber(index);
    const double value = args.GetDouble(index);
    return std::isnan(value) ? std::clamp(0.0, low, high) : std::clamp(value, low, high);
}

// Argument `index` as an integer in [low, high], cut toward zero as Lua's
// own integer reading does.
inline int32_t ArgInteger(const cScriptArgs& args, int index, int32_t low = INT32_MIN, int32_t high = INT32_MAX)
{
    return static_cast<int32_t>(std::trunc(ArgNumber(args, index, low, high)));
}

// A time in seconds, in [0, a day].
inline float ArgSeconds(const cScriptArgs& args, int index)
{
    return static_cast<float>(ArgNumber(args, index, 0.0, kScriptDaySeconds));
}

// A time in seconds as milliseconds, in [0, a day].
inline int32_t ArgMilliseconds(const cScriptArgs& args, int index)
{
    return static_cast<int32_t>(ArgNumber(args, index, 0.0, kScriptDaySeconds) * 1000.0);
}
