#pragma once
// "AchivList.bin": two lists of achievement ids, each a u32 count and that
// many signed 32-bit ids, little-endian, no header. The program never adds
// to the first list; earned ids are appended to the second.

#include <cstdint>
#include <string>
#include <vector>

struct cAchievementLists {
    std::vector<int32_t> first;
    std::vector<int32_t> earned;
};

// Both lists empty when the file is missing or its counts exceed its
// length; false only when the file cannot be opened.
bool ReadAchievementLists(const std::string& path, cAchievementLists& lists);
bool WriteAchievementLists(const std::string& path, const cAchievementLists& lists);

// Appends the id to the earned list and rewrites the file unless either
// list holds it already. True when the id is recorded (now or before).
bool RecordAchievement(const std::string& path, int32_t id);
