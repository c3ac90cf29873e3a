// The diary and the comic pages: the objects of a page, as the diary's
// window and as a comic page, opened by the running game as the diary
// button and a queued comic open them, then turned and pressed through.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

#include "sources/game_progress.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::cGameWorld& world = fuzz::cGameWorld::Get();
    const std::string objects(reinterpret_cast<const char*>(data), size);
    auto scene = [&](const char* name) {
        return std::string("<resource name=\"") + name + "\" type=\"resource_scene\">\n" + objects + "\n</resource>\n";
    };
    world.Open({{"window_diary.resource", scene("window_diary")}, {"fuzz_page.resource", scene("fuzz_page")}});
    world.GetGame().OnDiaryButton();
    world.Play(30, data, size);
    world.Close();
    if (cGameProgress* store = cGameProgress::Current) {
        world.Open({{"fuzz_page.resource", scene("fuzz_page")}});
        store->comicsPages.push_back("fuzz_page");
        store->comicsPages.push_back("fuzz_page");
        world.Play(40, data, size);
        store->comicsPages.clear();
        world.Close();
    }
}
