// The achievement list file.
#include "tests/fuzz/fuzz_support.h"

#include "sources/achievements.h"

// The reader takes a path, so the bytes go through a scratch file.
void FuzzOne(const uint8_t* data, size_t size)
{
    cAchievementLists lists;
    ReadAchievementLists(fuzz::WriteScratch("AchivList.bin", data, size), lists);
}
