#pragma once
// Environment lookups, passed in so the folder and language rules can be
// tested without touching the process environment.
#include <functional>
#include <map>
#include <string>

namespace platform {

// The value of a variable, or null when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

EnvLookup ProcessEnvironment();
// A fixed set of variables; everything else is unset.
EnvLookup FixedEnvironment(std::map<std::string, std::string> vars);

// The value when set and not empty, else "".
std::string EnvValue(const EnvLookup& env, const char* name);

} // namespace platform
