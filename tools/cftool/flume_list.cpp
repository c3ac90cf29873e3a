/*
 * Loads the emitter groups of one folder through the particle library and prints each group
 * followed by its emitters. The groups and emitters belong to the library, so they are walked
 * between InitFlume and Flume_Release and not kept afterwards. A failed load does not stop the
 * listing: whatever groups the library holds are still printed, and the failure shows in the error
 * message and the exit code.
 */
#include "tools/cftool/flume_command.h"

#include "flume/include/flume.h"
#include "tools/cftool/content_path.h"

#include <cstdio>

namespace cftool {
namespace {

void PrintEmitter(IEmitter* e, int index)
{
    std::printf("  emitter %d \"%s\"\n", index, e->GetName());
    int count = 0;
    const char** names = e->GetTexture(&count);
    std::printf("    textures:");
    // Without a name array the count is forced to 0, so the loop reads nothing and the line ends
    // in "none", the same as for an empty list.
    if (!names)
        count = 0;
    for (int i = 0; i < count; ++i)
        std::printf(" \"%s\"", names[i]);
    std::printf("%s\n", count == 0 ? " none" : "");
    std::printf("    speed %.4f..%.4f life %.4f..%.4f size %.4f..%.4f mass %.4f..%.4f rate %.4f\n",
                e->GetValue(MDFAXIS_EMITTER_SPEEDMIN), e->GetValue(MDFAXIS_EMITTER_SPEEDMAX),
                e->GetValue(MDFAXIS_EMITTER_LIFEMIN), e->GetValue(MDFAXIS_EMITTER_LIFEMAX),
                e->GetValue(MDFAXIS_EMITTER_SIZEMIN), e->GetValue(MDFAXIS_EMITTER_SIZEMAX),
                e->GetValue(MDFAXIS_EMITTER_MASSMIN), e->GetValue(MDFAXIS_EMITTER_MASSMAX),
                e->GetValue(MDFAXIS_EMITTER_RATE));
    std::printf("    angle %.4f..%.4f rotation %.4f..%.4f spin %.4f..%.4f max %d active %d\n",
                e->GetValue(MDFAXIS_EMITTER_ANGLEMIN), e->GetValue(MDFAXIS_EMITTER_ANGLEMAX),
                e->GetValue(MDFAXIS_EMITTER_ROTATIONMIN), e->GetValue(MDFAXIS_EMITTER_ROTATIONMAX),
                e->GetValue(MDFAXIS_EMITTER_SPINMIN), e->GetValue(MDFAXIS_EMITTER_SPINMAX), e->GetMaxParticles(),
                e->IsActive() ? 1 : 0);
    std::printf("    modifiers %d emitter, %d particle; colour points %d\n", e->GetEmitModifierCount(),
                e->GetPartModifierCount(), e->ColorGetPointsCount());
}

} // namespace

int RunFlumeList(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: cftool flume list FOLDER\n");
        return 2;
    }
    if (!CheckFolder("flume list", argv[0]))
        return 1;
    InitFlume();
    // The result is only stored here, because the groups are listed whether or not the load
    // succeeded.
    const bool ok = Flume_AddEmitterGroups(argv[0], false);
    for (IEmitterGroup* g = Flume_GetFirstEmitterGroup(); g; g = Flume_GetNextEmitterGroup(g)) {
        std::printf("template \"%s\" id %u timeline %d loop %d emitters %d\n", g->GetName(), g->GetID(),
                    g->GetTimeLineLen(), g->IsLoop() ? 1 : 0, g->GetEmitterCount());
        for (int i = 0; i < g->GetEmitterCount(); ++i)
            PrintEmitter(g->GetEmitter(i), i);
    }
    // The error text is fetched while the library is still up, before the release below.
    if (!ok)
        std::fprintf(stderr, "cftool flume: %s\n", Flume_GetLastError());
    Flume_Release();
    return ok ? 0 : 1;
}

} // namespace cftool
