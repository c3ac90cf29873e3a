#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <string>

#include "platform/gpu/renderer_threads.h"

namespace platform {
namespace {

// Runs the ask with this thread allowed `cores` of the cores it has (all
// when 0), LP_NUM_THREADS set to `before` first (unset when null); gives
// what it is after, "" when unset. Restores both.
std::string AskedWith(int cores, const char* before)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    sched_getaffinity(0, sizeof all, &all);
    if (cores > 0) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        sched_setaffinity(0, sizeof some, &some);
    }
    const char* old = std::getenv("LP_NUM_THREADS");
    const std::string saved = old ? old : "";
    if (before)
        setenv("LP_NUM_THREADS", before, 1);
    else
        unsetenv("LP_NUM_THREADS");
    AskSoftwareRendererForSpareThread();
    const char* now = std::getenv("LP_NUM_THREADS");
    const std::string result = now ? now : "";
    if (old)
        setenv("LP_NUM_THREADS", saved.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
    sched_setaffinity(0, sizeof all, &all);
    return result;
}

int CoresHere()
{
    cpu_set_t all;
    CPU_ZERO(&all);
    sched_getaffinity(0, sizeof all, &all);
    return CPU_COUNT(&all);
}

TEST(RendererThreadsTest, OneMoreThanTheCoresAllowedUnlessAlreadyChosen)
{
    if (CoresHere() < 2)
        GTEST_SKIP() << "needs two cores";
    EXPECT_EQ(AskedWith(2, nullptr), "3");
    EXPECT_EQ(AskedWith(0, nullptr), std::to_string(CoresHere() + 1));
    EXPECT_EQ(AskedWith(1, nullptr), "") << "one core: the renderer's own choice";
    EXPECT_EQ(AskedWith(2, "1"), "1") << "the player's choice stands";
}

} // namespace
} // namespace platform
