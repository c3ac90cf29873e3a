// A save slot: the progress read into the player's store as a load does,
// then played: the running game takes the store's interface state, and the
// location the slot names is built and played a few frames.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

#include "sources/game_progress.h"
#include "sources/location/game_location.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::cGameWorld& world = fuzz::cGameWorld::Get();
    cGameProgress* store = cGameProgress::Current;
    if (!store)
        std::abort();
    cStrictMemoryStream stream;
    if (size > 0)
        stream.Write(data, static_cast<uint32_t>(size));
    stream.Seek(0, cDataStream::kSeekBegin);
    bool loaded = false;
    try {
        loaded = store->Load(stream);
    } catch (const cStreamReadError&) {
        // a short slot: the reader resets to the defaults
    }
    world.Open({});
    if (loaded && !store->currentLocation.empty() && store->currentLocation != "hall") {
        auto* location = new cGameLocation(cNameId(store->currentLocation), nullptr);
        location->SetParent(cGameScene::GetInstance()->GetCamera());
        location->Run();
    }
    world.Play(30, data, size);
    world.Close();
    // The next input starts from a fresh game in the hall.
    store->ResetToDefaults();
    store->currentLocation = "hall";
    if (cGame* game = cGame::GetGame())
        game->OnProgressLoaded(*store);
}
