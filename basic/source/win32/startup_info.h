#pragma once
// The start record the program entry hands to the game main.

#include <cstdint>
#include <string>

struct cStartupInfo {
    void* instance = nullptr;     // the program's module; unused on this platform
    int32_t showCommand = 0;      // kept, not applied
    std::string commandLine;      // the arguments joined by single blanks
    void* parentWindow = nullptr; // null: the window is a top-level window
};
