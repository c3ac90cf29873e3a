#include "sources/start_mode.h"

#include <algorithm>

bool FindOptionValue(const std::vector<std::string>& words, const char* option, std::string& value)
{
    auto it = std::find(words.begin(), words.end(), option);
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
