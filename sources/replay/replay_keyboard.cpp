#include "sources/replay/replay_keyboard.h"

#include <array>
#include <map>

#include "platform/input/key_codes.h"
#include "platform/input/scripted_input_source.h"

namespace {

// Asked of the scripted source itself, so a replayed text types exactly
// what the game reads back from the held keys.
std::map<char16_t, cReplayKeystroke> BuildKeystrokes()
{
    const platform::ScriptedInputSource source;
    std::map<char16_t, cReplayKeystroke> strokes;
    for (bool shift : {false, true}) {
        for (int code = 1; code < 256; ++code) {
            if (code == platform::key::kLeftShift || code == platform::key::kRightShift)
                continue;
            std::array<uint8_t, 256> keys{};
            keys[size_t(code)] = platform::kHeld;
            if (shift)
                keys[platform::key::kLeftShift] = platform::kHeld;
            std::u16string typed;
            if (source.AppendTypedText(keys, &typed) && typed.size() == 1)
                strokes.emplace(typed[0], cReplayKeystroke{uint8_t(code), shift}); // the first key stays
        }
    }
    return strokes;
}

} // namespace

uint8_t ReplayKeyCode(const std::string& name)
{
    return platform::KeyCodeFromName(name);
}

cReplayKeystroke ReplayKeystrokeFor(char16_t character)
{
    static const std::map<char16_t, cReplayKeystroke> strokes = BuildKeystrokes();
    auto it = strokes.find(character);
    return it == strokes.end() ? cReplayKeystroke{} : it->second;
}
