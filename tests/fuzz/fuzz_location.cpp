// A location description: the objects of a scene as the game's locations
// are written, built into a location of the running game, shown and
// played a few frames with the pointer moving and pressing.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

#include "sources/location/game_location.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::cGameWorld& world = fuzz::cGameWorld::Get();
    const std::string objects(reinterpret_cast<const char*>(data), size);
    world.Open({{"fuzz_loc.resource",
                 "<resource name=\"fuzz_loc\" type=\"resource_scene\">\n" + objects + "\n</resource>\n"}});
    auto* location = new cGameLocation(cNameId("fuzz_loc"), nullptr);
    location->SetParent(cGameScene::GetInstance()->GetCamera());
    location->Run();
    world.Play(30, data, size);
    world.Close();
}
