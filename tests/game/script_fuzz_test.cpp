// The script functions driven from a location script against the game's own
// in-game interface: a seeded run of every bound function with random
// arguments of every type (under the sanitizer build a wrong conversion or a
// dangling object ends the run).

#include "script_fixture.h"

#include "sources/interface/game_interface.h"
#include "sources/objects/game_object_types.h"
#include "sources/script/script_bindings.h"
#include "tests/game/game_interface_fixture.h"

using namespace script_test;

namespace {

class ScriptWithInterface : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        RegisterGameObjectTypes();
        Scene("gui", interface_test::GuiScene());
        BuildDen();
        mGame->GetInterfaceLink().Show();
        mScene->FlushQueue();
        ASSERT_NE(cGameInterface::Get(), nullptr);
    }
    void TearDown() override { ScriptTest::TearDown(); }
    // One frame of the game and its scene.
    void Frame()
    {
        mGame->Update(1.0f / 60.0f);
        mScene->FlushQueue();
        mScene->Update(1.0f / 60.0f);
    }
};

// Every bound function, called with 0 to 7 arguments drawn from numbers at
// and beyond every edge, texts the den knows, flags, tables, functions and
// the ids of the den and of whatever it opened.
const char* const kFuzzScript = R"(
local state = 1
local function draw(n)
  state = (state * 16807) % 2147483647
  return state % n + 1
end
local numbers = {0, 1, -1, 3, 0.5, -0.25, 1e7, -1e7, 2^31, -2^31, 2^31 - 1, 2^53, 1e300, -1e300,
  1/0, -1/0, 0/0}
local values = {
  function() return nil end, function() return true end, function() return false end,
  function() return "" end, function() return string.rep("x", 300) end, function() return "12" end,
  function() return "-5" end, function() return "1e400" end, function() return "nan" end,
  function() return {} end, function() return {1, "a"} end, function() return print end,
  function() return id end, function() return id + 1 end, function() return fuzz_last_id end,
  function() return 999999 end,
}
local names = {"den", "den_zoom", "lamp", "vase", "rug", "bg", "box", "key", "coin", "d1_frog_item",
  "key#gold", "on_minigame_won", "on_dialog_end", "on_movie_played", "den.note", "den_zoom.note",
  "global", "map1", "diary", "hint", "map_button", "goals", "baggage", "close", "idle", "lamp.box",
  "inventory", "nothing"}
local function value()
  local kind = draw(3)
  if kind == 1 then return names[draw(#names)] end
  if kind == 2 then return numbers[draw(#numbers)] end
  return values[draw(#values)]()
end

function fuzz_seed(seed) state = seed % 2147483646 + 1 end

-- Calls `count` functions of the list; keeps any id a function returns.
function fuzz_calls(functions, count)
  for n = 1, count do
    local f = functions[draw(#functions)]
    local args = {}
    local argc = draw(8) - 1
    for i = 1, argc do args[i] = value() end
    -- Mostly a location's id first, as the scripts call them.
    if argc > 0 and string.sub(f, 1, 4) == "loc_" and draw(4) > 1 then
      args[1] = draw(2) == 1 and id or fuzz_last_id
    end
    local result = _G[f](unpack(args, 1, argc))
    if type(result) == "number" and result == result then fuzz_last_id = result end
  end
end
)";

TEST_F(ScriptWithInterface, EveryFunctionWithRandomArgumentsOfEveryTypeOverManySeeds)
{
    // A few names would stop the run rather than test it: a message box
    // waits for no one headless, and an opened address starts a browser.
    std::string list = "fuzz_functions = {";
    for (const auto* table : {&GameScriptFunctions(), &LocationScriptFunctions()})
        for (const cScriptFunction& row : *table)
            if (std::string(row.name) != "winmsg" && std::string(row.name) != "game_open_URL")
                list += std::string("'") + row.name + "', ";
    list += "}";

    constexpr int kSeeds = 100;
    constexpr int kFrames = 30;
    constexpr int kCallsPerFrame = 8;
    int32_t denId = mDen->GetId();
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int frame = 0; frame < kFrames; ++frame) {
            // The calls may have closed or deleted the den: a new one goes
            // on with the same draws.
            cGameLocation* den = mGame->FindLocation(denId);
            if (!den) {
                den = Build("den");
                denId = den->GetId();
                ASSERT_EQ(Lua(den, kFuzzScript), "");
                ASSERT_EQ(Lua(den, list + "\nfuzz_seed(" + std::to_string(seed * 1000 + frame) + ")"), "");
            } else if (frame == 0) {
                ASSERT_EQ(Lua(den, kFuzzScript), "");
                ASSERT_EQ(Lua(den, list + "\nfuzz_seed(" + std::to_string(seed) + ")"), "");
            }
            ASSERT_EQ(Lua(den, "fuzz_calls(fuzz_functions, " + std::to_string(kCallsPerFrame) + ")"), "")
                << "frame " << frame;
            Frame();
        }
        SettleLoaders();
    }
}

} // namespace
