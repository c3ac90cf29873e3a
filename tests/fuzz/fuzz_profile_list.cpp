// The profile list of the user folder, read at start.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/win32/folders.h"
#include "game_scene/source/profile_manager.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    static const bool rooted = (SetUserDataFolder(fuzz::Scratch()), true);
    (void)rooted;
    std::filesystem::create_directories(fuzz::Scratch() + "fuzz/list");
    fuzz::WriteScratch("fuzz/list/profile_desc.info", data, size);
    cProfileManager::GetInstance()->Initialize("fuzz", "list", nullptr, nullptr, 1);
}
