/*
 * Checks services that are made on first use, kept in a list and destroyed from its end to its
 * start. Recording services add their name to a shared vector when they die, and death tests print
 * that vector in a child process, where the parent matches it. Other tests make services in the
 * test process itself, from one thread or several, or edit a separate list. The last test lets a
 * service use names and the log while the process exits.
 */
#include "basic/source/service.h"
#include "basic/source/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Filled by the destructors of the recording services; the child runs that print it clear it
// first.
std::vector<std::string> gDestroyed;

template <class T>
class cRecordingService : public cSingleton<T> {
public:
    // The name is a static member of T because the T part of the object is already gone when this
    // destructor runs.
    ~cRecordingService() override { gDestroyed.push_back(T::kName); }
    const char* GetName() const override { return T::kName; }
};

class cInner : public cRecordingService<cInner> {
public:
    static constexpr const char* kName = "cInner";
};
class cOuter : public cRecordingService<cOuter> {
public:
    // Makes cInner in the middle of making cOuter, which tests where the two end up in the list.
    cOuter() { cInner::GetInstance(); }
    static constexpr const char* kName = "cOuter";
};
class cLast : public cRecordingService<cLast> {
public:
    static constexpr const char* kName = "cLast";
};

// The destruction order as one line, for a child process to report.
std::string DestroyedOrder()
{
    std::string order = "destroyed";
    for (const std::string& name : gDestroyed)
        order += " " + name;
    return order;
}

// Ending every service ends the process's own too, so these runs happen in a
// child and report on standard error.
TEST(ServiceDeathTest, DestroyedLastFirstWithNestedFirstUse)
{
    // The expected text puts cInner before cOuter although cInner was finished first. So cOuter
    // has its place in the list before its constructor body runs: the list is cOuter, cInner,
    // cLast, and it is destroyed backwards. The child leaves through _Exit, which skips exit-time
    // destructors, so nothing is destroyed or printed after the report.
    EXPECT_EXIT(
        {
            gDestroyed.clear();
            cOuter::GetInstance();
            cLast::GetInstance();
            const bool innerMade = cInner::IsCreated();
            DestroyAllServices();
            // The pointer stays set: the service is never made a second time.
            const bool kept = !cOuter::IsCreated() && cOuter::GetInstancePointer() != nullptr;
            std::fprintf(stderr, "%s;%s%s%s\n", DestroyedOrder().c_str(), innerMade ? " inner" : "",
                         kept ? " kept" : "", GetServiceList().Count() == 0 ? " empty" : "");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "destroyed cLast cInner cOuter; inner kept empty");
}

class cPlainService : public cSingleton<cPlainService> {
public:
    const char* GetName() const override { return "plain"; }
};

TEST(ServiceTest, AnotherObjectOfTheClassLeavesTheServiceAlive)
{
    // Made before the local object, so that the local one's constructor and destructor both run
    // while a service is in place that they must not replace or clear.
    cPlainService* service = cPlainService::GetInstance();
    {
        cPlainService local; // a test's own object of a service class
    }
    EXPECT_TRUE(cPlainService::IsCreated());
    EXPECT_EQ(cPlainService::GetInstance(), service);
}

// Slow to make, so first uses from several threads overlap.
class cSlowService : public cSingleton<cSlowService> {
public:
    cSlowService()
    {
        // Counts constructions, so a second object made by a racing thread would show even if its
        // pointer were dropped.
        gMade.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    void OnCreate() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The creating thread gets its own service back while it sets up.
        sawItself = GetInstance() == this;
        // Set as the last step, so a thread handed the pointer before OnCreate has finished would
        // read false.
        ready.store(true);
    }
    const char* GetName() const override { return "slow"; }

    static inline std::atomic<int> gMade{0};
    std::atomic<bool> ready{false};
    // Needs no atomic: the creating thread writes it, and the test reads it after joining the
    // threads.
    bool sawItself = false;
};

TEST(ServiceTest, ThreadFirstUsesMakeOneServiceAndSeeItSetUp)
{
    constexpr int kThreads = 6;
    std::vector<cSlowService*> got(kThreads, nullptr);
    // Of char and not bool, because vector<bool> packs its elements into shared bits and threads
    // writing neighbours would race.
    std::vector<char> setUp(kThreads, 0);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // Holds the threads back until all have been started, so that their first uses fall
            // together.
            while (!go.load())
                std::this_thread::yield();
            got[i] = cSlowService::GetInstance();
            setUp[i] = got[i]->ready.load() ? 1 : 0;
        });
    go = true;
    for (std::thread& t : threads)
        t.join();

    cSlowService* service = cSlowService::GetInstancePointer();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(cSlowService::gMade.load(), 1);
    EXPECT_TRUE(service->sawItself);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(got[i], service) << i;
        EXPECT_EQ(setUp[i], 1) << i;
    }
    delete service; // leaves the service list as it was
}

class cSceneLike : public cRecordingService<cSceneLike> {
public:
    static constexpr const char* kName = "scene";
};
class cScriptLike : public cRecordingService<cScriptLike> {
public:
    static constexpr const char* kName = "script";
};
class cSoundLike : public cRecordingService<cSoundLike> {
public:
    static constexpr const char* kName = "sound";
};
class cProfileLike : public cRecordingService<cProfileLike> {
public:
    // The first argument is the anchor and the second is the service that moves: the scene goes
    // directly in front of this one, and so is destroyed directly after it.
    void OnCreate() override { MoveServiceBefore(this, cSceneLike::GetInstance()); }
    static constexpr const char* kName = "profile";
};
class cAfterLike : public cRecordingService<cAfterLike> {
public:
    static constexpr const char* kName = "after";
};

TEST(ServiceDeathTest, MovedServiceDestroyedRightAfterItsAnchor)
{
    // The list reads scene, script, sound, profile until the move makes it script, sound, scene,
    // profile. The after service then joins at the end, and walking the list backwards gives the
    // expected line.
    EXPECT_EXIT(
        {
            gDestroyed.clear();
            cSceneLike::GetInstance();
            cScriptLike::GetInstance();
            cSoundLike::GetInstance();
            cProfileLike::GetInstance();
            cAfterLike::GetInstance();
            DestroyAllServices();
            std::fprintf(stderr, "%s;\n", DestroyedOrder().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "destroyed after profile scene sound script;");
}

TEST(ServiceTest, ListEdits)
{
    // The list never dereferences entries except in DestroyAll.
    char storage[4];
    // The pointers serve only as four distinct addresses; no service lives behind them, so this
    // test must not call DestroyAll.
    auto* a = reinterpret_cast<cService*>(&storage[0]);
    auto* b = reinterpret_cast<cService*>(&storage[1]);
    auto* c = reinterpret_cast<cService*>(&storage[2]);
    auto* unlisted = reinterpret_cast<cService*>(&storage[3]);
    ServiceList list;
    list.PushBack(a);
    list.PushBack(b);
    list.PushBack(a); // at most once: a moves to the end
    EXPECT_EQ(list.GetServices(), (std::vector<cService*>{b, a}));
    InsertServiceBefore(list, unlisted, c); // unknown anchor: appended
    EXPECT_EQ(list.GetServices(), (std::vector<cService*>{b, a, c}));
    // The anchor comes before the moved entry in the arguments: c leaves the end and goes in front
    // of b, turning b, a, c into c, b, a.
    InsertServiceBefore(list, b, c);
    EXPECT_EQ(list.GetServices(), (std::vector<cService*>{c, b, a}));
    // Moves the entry already listed, as PushBack does, so the count stays at 3.
    list.PushFront(a);
    EXPECT_EQ(list.GetServices(), (std::vector<cService*>{a, c, b}));
    EXPECT_FALSE(RemoveService(list, unlisted));
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(RemoveService(list, a));
    EXPECT_TRUE(list.Remove(b));
    EXPECT_TRUE(list.Remove(c));
    EXPECT_EQ(list.Count(), 0u);
}

} // namespace

#include "basic/source/name_table.h"
#include "basic/source/win32/log.h"

#include <cstdlib>

namespace {

// Destroyed by the service list at process exit: the name table and the log
// must still work then, whatever order the exit-time destructors run in.
class cExitService : public cSingleton<cExitService> {
public:
    ~cExitService() override
    {
        // Interns a new name during exit, so the table must still accept entries, while
        // kNameDefault below only needs an existing one to be readable.
        cNameId late("interned_at_exit");
        CF_LOG_RAW("exit service gone, name %s, default %s\n", late.GetString().c_str(),
                   kNameDefault.GetString().c_str());
    }
    const char* GetName() const override { return "cExitService"; }
};

TEST(ServiceDeathTest, ServicesMayUseNamesAndLogAtExit)
{
    // Unlike the runs above, this one leaves through std::exit, which does run exit-time
    // destructors, and it makes no call to DestroyAllServices.
    EXPECT_EXIT(
        {
            cExitService::GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "exit service gone, name interned_at_exit, default default");
}

} // namespace
