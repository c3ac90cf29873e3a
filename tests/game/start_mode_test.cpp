/*
 * Pins down how a list of command line words becomes a start mode and a set of replay options.
 * Each test walks a table of word lists, parses the words of a row once and compares every field
 * of the result with that row, so a new rule is covered by adding a row. The words are also joined
 * into one line and attached to each check, since a failure inside the loop would not otherwise
 * show which row broke.
 */
#include "sources/start_mode.h"

#include <gtest/gtest.h>

namespace {

// The extra field holds the second value that goes with a kind: the -play word for a form, the
// -debug word for a location.
struct StartCase {
    std::vector<std::string> words;
    cStartMode::Kind kind;
    std::string value;
    std::string extra;
};

TEST(GameStartMode, FirstPresentOptionWithAValueDecides)
{
    // Word order does not set the priority: -minigame beats -location even when it comes second.
    // An option at the end of the list has no value, so "-location hall -minigame" falls back to
    // the location.
    const StartCase cases[] = {
        {{}, cStartMode::kIntro, "", ""},
        {{"game.exe"}, cStartMode::kIntro, "", ""},
        {{"-minigame", "alchemy"}, cStartMode::kMinigame, "alchemy", ""},
        {{"-location", "hall", "-minigame", "frogs"}, cStartMode::kMinigame, "frogs", ""},
        {{"-minigame"}, cStartMode::kIntro, "", ""}, // no value: absent
        {{"-location", "hall", "-minigame"}, cStartMode::kLocation, "hall", ""},
        {{"-form", "diary", "-play", "open"}, cStartMode::kForm, "diary", "open"},
        {{"-play", "open", "-form", "diary"}, cStartMode::kForm, "diary", "open"},
        {{"-form", "diary", "-play"}, cStartMode::kForm, "diary", ""},
        {{"-location", "hall", "-debug", "7"}, cStartMode::kLocation, "hall", "7"},
        {{"-location", "hall", "-load"}, cStartMode::kLocation, "hall", ""},
        {{"-load"}, cStartMode::kLoad, "", ""},
        {{"-location", "-load"}, cStartMode::kLocation, "-load", ""},
        {{"-LOAD", "--load", "-loadx"}, cStartMode::kIntro, "", ""}, // exact words only
    };
    for (const StartCase& c : cases) {
        std::string line;
        for (const std::string& w : c.words)
            line += w + " ";
        const cStartMode mode = ParseStartMode(c.words);
        EXPECT_EQ(mode.kind, c.kind) << line;
        EXPECT_EQ(mode.value, c.value) << line;
        EXPECT_EQ(mode.extra, c.extra) << line;
    }
}

} // namespace

namespace {

TEST(GameReplayOptions, ReplaySeedAndHeadlessAreRead)
{
    struct Options {
        std::vector<std::string> words;
        bool requested;
        std::string file;
        uint32_t seed;
        bool seedValid;
        bool headless;
    };
    // The seed must fit 32 unsigned bits: 4294967295 is accepted, 4294967296 is not. A bad or
    // missing value leaves the seed at 1 and clears seedValid; leaving out -seed keeps seedValid
    // true.
    const Options cases[] = {
        {{}, false, "", 1, true, false},
        {{"-location", "hall"}, false, "", 1, true, false},
        {{"-replay", "demo.replay"}, true, "demo.replay", 1, true, false},
        {{"-headless", "-replay", "a", "-seed", "42"}, true, "a", 42, true, true},
        {{"-replay"}, true, "", 1, true, false}, // asked for, but without a file
        {{"-replay", "a", "-seed"}, true, "a", 1, false, false},
        {{"-replay", "a", "-seed", "-1"}, true, "a", 1, false, false},
        {{"-replay", "a", "-seed", "4294967296"}, true, "a", 1, false, false},
        {{"-replay", "a", "-seed", "4294967295"}, true, "a", 4294967295u, true, false},
    };
    for (const Options& c : cases) {
        std::string line;
        for (const std::string& w : c.words)
            line += w + " ";
        const cReplayOptions options = ParseReplayOptions(c.words);
        EXPECT_EQ(options.requested, c.requested) << line;
        EXPECT_EQ(options.file, c.file) << line;
        EXPECT_EQ(options.seed, c.seed) << line;
        EXPECT_EQ(options.seedValid, c.seedValid) << line;
        EXPECT_EQ(options.headless, c.headless) << line;
    }
}

} // namespace
