#pragma once
// What the command line asks the game to start with.

#include <cstdint>
#include <string>
#include <vector>

struct cStartMode {
    enum Kind { kIntro, kMinigame, kForm, kLocation, kLoad };

    Kind kind = kIntro;
    std::string value; // the minigame, form or location name
    std::string extra; // "-play" of a form, "-debug" of a location; may be empty
};

// The first word exactly equal to the option, followed by a word, gives
// that word; an option at the end of the line counts as absent.
bool FindOptionValue(const std::vector<std::string>& words, const char* option, std::string& value);

// The first of "-minigame", "-form", "-location" (each with a value) and
// "-load" that is present; the intro when none is.
cStartMode ParseStartMode(const std::vector<std::string>& words);

// The developer's replay run: "-replay FILE" plays FILE instead of the
// devices, "-seed N" seeds the random generator (1 unless given),
// "-headless" runs without a display.
struct cReplayOptions {
    bool requested = false; // "-replay" is there, with or without a file
    std::string file;
    uint32_t seed = 1;
    bool seedValid = true; // false when "-seed" has no number after it
    bool headless = false;
};

cReplayOptions ParseReplayOptions(const std::vector<std::string>& words);
