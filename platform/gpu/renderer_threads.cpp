/*
 * Counts the cores in this process's affinity mask and sets LP_NUM_THREADS to one more, so a
 * process held to two cores asks for three.
 */
#include "platform/gpu/renderer_threads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace platform {

void AskSoftwareRendererForSpareThread()
{
    if (std::getenv("LP_NUM_THREADS"))
        return;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return;
    const int count = CPU_COUNT(&cores);
    if (count < 2)
        return;
    setenv("LP_NUM_THREADS", std::to_string(count + 1).c_str(), 0);
}

} // namespace platform
