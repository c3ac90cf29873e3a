#include "sources/start_mode.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string> words;
    cStartMode::Kind kind;
    std::string value;
    std::string extra;
};

TEST(GameStartMode, FirstPresentOptionWithAValueDecides)
{
    const Case cases[] = {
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
    for (const Case& c : cases) {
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
