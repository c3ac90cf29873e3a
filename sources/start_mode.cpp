/*
 * Turns the words of the command line into a start mode and replay options by exact matching. Both
 * parsers search the whole list for each option, so the chain of tests in ParseStartMode, not the
 * order of the words, decides between competing modes. A field whose option is absent keeps its
 * default.
 */
#include "sources/start_mode.h"

#include <algorithm>
#include <charconv>

bool FindOptionValue(const std::vector<std::string>& words, const char* option, std::string& value)
{
    auto it = std::find(words.begin(), words.end(), option);
    // Leaves value untouched on failure, so ParseStartMode can offer the same mode.value to each
    // test in turn.
    if (it == words.end() || it + 1 == words.end())
        return false;
    value = *(it + 1);
    return true;
}

cStartMode ParseStartMode(const std::vector<std::string>& words)
{
    cStartMode mode;
    if (FindOptionValue(words, "-minigame", mode.value)) {
        mode.kind = cStartMode::kMinigame;
    } else if (FindOptionValue(words, "-form", mode.value)) {
        mode.kind = cStartMode::kForm;
        FindOptionValue(words, "-play", mode.extra);
    } else if (FindOptionValue(words, "-location", mode.value)) {
        mode.kind = cStartMode::kLocation;
        FindOptionValue(words, "-debug", mode.extra);
    } else if (std::find(words.begin(), words.end(), "-load") != words.end()) {
        mode.kind = cStartMode::kLoad;
    }
    return mode;
}

cReplayOptions ParseReplayOptions(const std::vector<std::string>& words)
{
    cReplayOptions options;
    options.requested = std::find(words.begin(), words.end(), "-replay") != words.end();
    FindOptionValue(words, "-replay", options.file);
    options.headless = std::find(words.begin(), words.end(), "-headless") != words.end();
    if (std::find(words.begin(), words.end(), "-seed") != words.end()) {
        std::string text;
        uint32_t seed = 0;
        const bool found = FindOptionValue(words, "-seed", text);
        const char* end = text.data() + text.size();
        auto [at, ec] = std::from_chars(text.data(), end, seed);
        // Refuses trailing text, a sign and overflow: "12x" stops at the x and 4294967296 does not
        // fit, so seed stays 1.
        options.seedValid = found && ec == std::errc() && at == end;
        if (options.seedValid)
            options.seed = seed;
    }
    return options;
}
