#pragma once
// A replay file: plain text, one step a line, read whole before the run.
//
//   FRAME move X Y        FRAME down X Y       FRAME up X Y
//   FRAME click X Y       (down, and up one frame later)
//   FRAME rdown X Y       FRAME rup X Y        (the secondary button)
//   FRAME key NAME        (press, release one frame later)
//   FRAME text STRING     (one character every two frames)
//   FRAME shot FILE.png   FRAME quit
//   FRAME click-object NAME
//   FRAME seed N          (the game's random numbers start again from N)
//
// FRAME counts from the program's first frame; "+N" instead is N frames
// after the previous line. Coordinates are in the 1024 x 768 game space.
// Blank lines and lines starting with "#" are skipped; a "#" word ends the
// words of a line (not of text, which takes the rest of the line).

#include <cstdint>
#include <string>
#include <vector>

struct cReplayStep {
    enum Kind { kMove, kDown, kUp, kClick, kRightDown, kRightUp, kKey, kText, kShot, kQuit, kClickObject, kSeed };

    int line = 0;  // 1-based, for messages
    int frame = 0; // absolute
    Kind kind = kQuit;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t keyCode = 0; // kKey
    uint32_t seed = 0;   // kSeed
    std::string text;    // kText (UTF-8), kShot's file, kClickObject's name, kKey's name
};

inline constexpr int32_t kReplayWidth = 1024;
inline constexpr int32_t kReplayHeight = 768;

// False with "line N: what is wrong" in `error` at the first bad line;
// `steps` then holds the lines before it.
bool ParseReplayScript(const std::string& text, std::vector<cReplayStep>& steps, std::string& error);
// The same from a file; a file that cannot be read gives a message naming it.
bool LoadReplayScript(const std::string& path, std::vector<cReplayStep>& steps, std::string& error);

// Whether the step takes X and Y (the pointer steps).
bool IsPointStep(cReplayStep::Kind kind);

// The word a step is written as in a replay file.
const char* ReplayStepName(cReplayStep::Kind kind);
