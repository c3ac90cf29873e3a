// Minigame layouts: the first byte picks the minigame, the rest is the
// objects of its description. The minigame is started over that
// description in the running game, as the developer start does, and played
// a few frames with the pointer moving and pressing.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

namespace {

const char* const kMinigames[] = {"mg_dragon",  "mg_stone",    "mg_labirint",  "mg_basket", "mg_stars",  "mg_elements",
                                  "mg_safe",    "mg_cracknet", "mg_triangles", "mg_fish",   "mg_search", "mg_picture",
                                  "mg_alchemy", "mg_frogs",    "mg_puzzle",    "mg_mirror"};

} // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    fuzz::cGameWorld& world = fuzz::cGameWorld::Get();
    const std::string type = kMinigames[data[0] % std::size(kMinigames)];
    const std::string objects(reinterpret_cast<const char*>(data + 1), size - 1);
    world.Open({{type + ".resource",
                 "<resource name=\"" + type + "\" type=\"resource_scene\">\n" + objects + "\n</resource>\n"}});
    StartDeveloperMinigame(type);
    world.Play(40, data, size);
    world.Close();
}
