// A folder container with one resource description: the XML of every
// registered kind (texts, XML, data, scenes) read by its own reader.
#include "tests/fuzz/fuzz_support.h"

#include "game_scene/source/game_scene.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    static const bool registered = (cGameScene::GetInstance(), true);
    (void)registered;
    std::filesystem::create_directories(fuzz::Scratch() + "container");
    fuzz::WriteScratch("container/fuzz.resource", data, size);
    cResourcesContainer container(fuzz::Scratch() + "container");
}
