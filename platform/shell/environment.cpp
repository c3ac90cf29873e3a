/*
 * Wraps variable lookup in a callable, backed by the process or a fixed map, which EnvValue reads
 * into an owned string.
 */
#include "platform/shell/environment.h"

#include <cstdlib>
#include <memory>

namespace platform {

EnvLookup ProcessEnvironment()
{
    return [](const char* name) -> const char* { return std::getenv(name); };
}

EnvLookup FixedEnvironment(std::map<std::string, std::string> vars)
{
    // Copies of the returned callable share this map, so the pointers it hands out last while one
    // of them lives.
    auto held = std::make_shared<const std::map<std::string, std::string>>(std::move(vars));
    return [held](const char* name) -> const char* {
        auto it = held->find(name);
        return it == held->end() ? nullptr : it->second.c_str();
    };
}

std::string EnvValue(const EnvLookup& env, const char* name)
{
    const char* v = env ? env(name) : nullptr;
    return v ? std::string(v) : std::string();
}

} // namespace platform
