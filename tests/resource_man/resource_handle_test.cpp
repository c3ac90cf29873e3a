/*
 * Checks how handles count references on a resource and how a registry finds resources by name.
 * The tests build cProbeResource objects directly, bind handles to them by name and read the
 * probe's reference, load and unload counters. The first reference loads the resource and the
 * release of the last one unloads it. The death test runs the same machinery through a container
 * and then destroys the services under a living handle.
 */
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/xml_resource.h"
#include "tests/resource_man/resource_test_support.h"

#include <gtest/gtest.h>

namespace {

using ProbeHandle = cResourceHandle<cProbeResource>;

TEST(ResourceHandle, MissingNameEmptiesTheHandleAndReleasesWhatItHeld)
{
    cProbeResource a(cNameId("handle_a"), nullptr);
    ProbeHandle handle("handle_a");
    ASSERT_EQ(handle.Get(), &a);
    EXPECT_EQ(a.GetRefCount(), 1);
    EXPECT_EQ(a.loads, 1);

    // No resource has this name, yet the old reference must still be dropped: the count goes from
    // 1 to 0, which unloads it.
    handle.Assign("handle_nobody");
    EXPECT_FALSE(handle);
    EXPECT_EQ(a.GetRefCount(), 0);
    EXPECT_EQ(a.unloads, 1);
}

TEST(ResourceHandle, ReassigningTheSameNameKeepsCounts)
{
    cProbeResource a(cNameId("handle_same"), nullptr);
    ProbeHandle first("handle_same");
    ProbeHandle second("handle_same");
    EXPECT_EQ(a.GetRefCount(), 2);
    // Both handles already refer to this resource. The count must stay at 2, with no extra load or
    // unload.
    second.Assign(cNameId("handle_same"));
    EXPECT_EQ(a.GetRefCount(), 2);
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(a.unloads, 0);
}

TEST(ResourceHandle, FailedLoadStillCountsAndTheNextReleaseUnloads)
{
    cProbeResource a(cNameId("handle_fails"), nullptr);
    a.loadResult = false;
    {
        ProbeHandle handle("handle_fails");
        // A failed load does not empty the handle. It keeps the resource and its reference, so the
        // destructor has one to release.
        EXPECT_EQ(handle.Get(), &a);
        EXPECT_EQ(a.GetRefCount(), 1);
    }
    EXPECT_EQ(a.GetRefCount(), 0);
    EXPECT_EQ(a.unloads, 1);
}

TEST(ResourceHandle, DecRefAtZeroDoesNothing)
{
    cProbeResource a(cNameId("handle_zero"), nullptr);
    // Without a reference to drop, the count must not go to -1 and no unload may run.
    a.DecRef();
    EXPECT_EQ(a.GetRefCount(), 0);
    EXPECT_EQ(a.unloads, 0);
}

TEST(ResourceHandle, CopiesAndMovesCountOneReferenceEach)
{
    cProbeResource a(cNameId("handle_copy"), nullptr);
    ProbeHandle one("handle_copy");
    {
        ProbeHandle two(one);
        ProbeHandle three;
        three = two;
        EXPECT_EQ(a.GetRefCount(), 3);
        // A move hands the reference over and empties its source, so the count stays at 3: one,
        // two and four. Leaving the block drops two of them.
        ProbeHandle four(std::move(three));
        EXPECT_FALSE(three);
        EXPECT_EQ(a.GetRefCount(), 3);
    }
    EXPECT_EQ(a.GetRefCount(), 1);
}

TEST(ResourceRegistry, TheResourceCreatedLastWinsAndSurvivesTheOldOnesDestruction)
{
    auto older = std::make_unique<cProbeResource>(cNameId("registry_twice"), nullptr);
    cProbeResource newer(cNameId("registry_twice"), nullptr);
    EXPECT_EQ(cProbeResource::GetRegistry().Find(cNameId("registry_twice")), &newer);

    // Erasing by name alone would lose the newer resource here.
    older.reset();
    EXPECT_EQ(cProbeResource::GetRegistry().Find(cNameId("registry_twice")), &newer);
    ProbeHandle handle("registry_twice");
    EXPECT_EQ(handle.Get(), &newer);
}

TEST(ResourceRegistry, EachClassHasItsOwnRegistry)
{
    cProbeResource a(cNameId("registry_class"), nullptr);
    // The name is registered for cProbeResource only, so a handle of another class finds nothing
    // and adds no reference.
    cResourceHandle<cXmlResource> xml("registry_class");
    EXPECT_FALSE(xml);
    EXPECT_EQ(a.GetRefCount(), 0);
}

} // namespace

namespace {

TEST(ResourceManagerDeathTest, AfterTheManagerIsGoneHandlesTouchNothing)
{
    // This style runs the test binary again for the child, so destroying the services there does
    // not touch the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The held handle is on the heap so that it can outlive the services and be deleted after
    // them. Exit code 0 needs a loaded handle before the shutdown, and an empty late handle and no
    // manager after it. std::_Exit ends the child without running static destructors.
    EXPECT_EXIT(
        {
            cProbeResource::Install();
            ProbeHandle* held = nullptr;
            {
                TempFolder folder;
                WriteFileAt(folder.Path() / "exit_a.probe", "x");
                cResourceManager::Acquire()->AddContainer(folder.Str());
                held = new ProbeHandle("exit_a");
            }
            const bool loaded = held->Get() && held->Get()->GetRefCount() == 1;
            DestroyAllServices(); // the container deletes the resource
            ProbeHandle late("exit_a");
            const bool ok = loaded && !late && !cResourceManager::IsAlive() && !cResourceManager::Acquire();
            delete held; // its resource is gone: the release must not touch it
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
