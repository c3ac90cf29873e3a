/*
 * Plays one named template forward in equal time steps and prints, for each frame, the total
 * particle count and the first live particle of each emitter. The arguments and the folder are
 * checked before the library is started, and every way out after that releases it. Standard output
 * carries only the frames, while errors go to standard error.
 */
#include "tools/cftool/flume_command.h"

#include "flume/include/flume.h"
#include "tools/cftool/content_path.h"
#include "flume/source/clock.h"
#include "tools/cftool/command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cftool {
namespace {

// The first particle of the emitter that is alive (dead ones that only
// carry a running copy are passed over).
bool FirstLive(IEmitter* e, ParticleData* pd)
{
    // On success `pd` holds the live particle; on failure it may hold a dead one, so callers use
    // it only when the result is true.
    for (bool ok = e->GetFirstParticle(pd); ok; ok = e->GetNextParticle(pd))
        if (pd->alive)
            return true;
    return false;
}

} // namespace

// Steps a running copy of a template on the library's fake clock, so two
// runs print the same text.
int RunFlumeProbe(int argc, char** argv)
{
    long frames = 0, ms = 16;
    bool ok =
        argc == 3 || (argc == 5 && std::strcmp(argv[3], "--ms") == 0 && cftool::ParseInteger(argv[4], 1, 60000, ms));
    // The && keeps argv[2] from being read when the argument count was already wrong. Without --ms
    // the step stays at 16.
    ok = ok && cftool::ParseInteger(argv[2], 0, 1000000, frames);
    if (!ok) {
        std::fprintf(stderr, "usage: cftool flume probe FOLDER TEMPLATE FRAMES [--ms 16]\n");
        return 2;
    }
    if (!CheckFolder("flume probe", argv[0]))
        return 1;
    // Set before the library starts, so that every run begins at the same time.
    flume::test_clock::Set(1000);
    InitFlume();
    if (!Flume_AddEmitterGroups(argv[0], false)) {
        std::fprintf(stderr, "cftool flume: %s\n", Flume_GetLastError());
        Flume_Release();
        return 1;
    }
    IEmitterGroup* group = Flume_DuplicateEmitterGroup(argv[1]);
    if (!group) {
        std::fprintf(stderr, "cftool flume: no template named \"%s\"\n", argv[1]);
        Flume_Release();
        return 1;
    }
    const uint32_t id = group->GetID();
    for (long frame = 1; frame <= frames; ++frame) {
        // Time moves before the update, so frame 1 already shows one step: at 16 ms, frame 3 is
        // printed with the clock at 1000 + 3 * 16 = 1048.
        flume::test_clock::Advance(static_cast<uint32_t>(ms));
        Flume_Update();
        Flume_DelFinishedEmitterGroups();
        if (!group->IsExist(id)) {
            std::printf("frame %ld finished\n", frame);
            break;
        }
        std::printf("frame %ld particles %d\n", frame, group->GetTotalParticleCount());
        for (int i = 0; i < group->GetEmitterCount(); ++i) {
            ParticleData pd{};
            if (!FirstLive(group->GetEmitter(i), &pd)) {
                std::printf("  emitter %d none\n", i);
                continue;
            }
            std::printf("  emitter %d pos %.4f %.4f %.4f colour %.4f %.4f %.4f %.4f size %.4f %.4f rot %.4f\n", i,
                        pd.position.x, pd.position.y, pd.position.z, pd.r, pd.g, pd.b, pd.a, pd.sizeX, pd.sizeY,
                        pd.rotation);
        }
    }
    Flume_Release();
    return 0;
}

} // namespace cftool
