#pragma once
// The checked-in replays of the sample story, by file name.

#include "tests/game/replay_fixture.h"

#include <string>

inline std::string DemoFile(const char* name)
{
    return replay_test::ReadFile(std::string(CF_TEST_DATA_DIR) + "/" + name);
}
