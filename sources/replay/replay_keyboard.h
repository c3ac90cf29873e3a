#pragma once
// The keys a replay presses: key codes by name, and the key (with or
// without Shift) that types a character on the scripted US keyboard.

#include <cstdint>
#include <string>

// 0 for a name the input layer does not know.
uint8_t ReplayKeyCode(const std::string& name);

struct cReplayKeystroke {
    uint8_t keyCode = 0; // 0: no key types the character
    bool shift = false;
};

cReplayKeystroke ReplayKeystrokeFor(char16_t character);
