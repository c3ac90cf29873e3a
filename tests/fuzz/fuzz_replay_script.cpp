// Replay scripts: read as the program reads them, then played for a while
// into scripted input over a game that only counts its frames.
#include "tests/fuzz/fuzz_support.h"

#include "platform/input/scripted_input_source.h"
#include "sources/replay/replay_player.h"
#include "sources/replay/replay_script.h"

namespace {

class cIdleApp final : public cAppInterface {
public:
    bool Update(float) override { return true; }
    void Idle(float) override {}
    void Render() override {}
};

} // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<cReplayStep> steps;
    std::string error;
    if (!ParseReplayScript(text, steps, error))
        return;
    platform::ScriptedInputSource input;
    cReplayClock clock;
    cIdleApp app;
    cReplayPlayer player(steps, input, clock, false);
    player.SetApp(&app);
    for (int frame = 0; frame < 300 && player.Update(kReplayFrameSeconds); ++frame)
        player.Render();
}
