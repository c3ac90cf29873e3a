/*
 * Exercises the scene's render list, its stack of input owners and the queue through which objects
 * are moved and deleted later. The queue tests record changes, possibly from another thread, and
 * run Update or FlushQueue before they look at the tree. Objects created with a parent belong to
 * the tree, while those created with a null parent stay loose until a record attaches them. The
 * lifetime tests build a scene of their own, because its destructor is what they check.
 */
#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_loader_base.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace {

// Objects with a sort key and a world z, owned by the test.
struct Placed {
    // Held by pointer, so a Placed can move when its vector grows while the object keeps the
    // address that the render list stores.
    std::unique_ptr<cSceneObject> object;
    Placed(const char* name, int32_t sort, float z, bool top = false)
        : object(std::make_unique<cSceneObject>(cNameId(name), nullptr))
    {
        object->SetSort(sort, false);
        object->SetRenderTop(top);
        cMatrix m;
        m.Translation({0, 0, z});
        object->GetTransform().SetLocalMatrix(m);
        // Sorting goes by world z. The matrix set above is only the local one until this call
        // carries it over.
        object->UpdateWorldState(false, false);
    }
};

std::vector<std::string> Names(const cRenderList& list)
{
    std::vector<std::string> names;
    for (const cRenderEntry& entry : list)
        names.push_back(entry.object->GetName().GetString());
    return names;
}

} // namespace

TEST(RenderList, SortAndRenderTopCut)
{
    const struct {
        const char* what;
        std::vector<std::tuple<const char*, int32_t, float, bool>> objects;
        // Names in drawing order after the sort and the cut. For "keys then z" key 1 comes first
        // with z 3 before z 1, then key 2 with z 5 before z 1.
        std::vector<std::string> drawn;
    } cases[] = {
        {"same key: larger z first", {{"near", 0, 1, false}, {"far", 0, 9, false}}, {"far", "near"}},
        {"smaller key first whatever z says", {{"b", 2, 100, false}, {"a", 1, -100, false}}, {"a", "b"}},
        {"keys then z",
         {{"k2z1", 2, 1, false}, {"k1z1", 1, 1, false}, {"k2z5", 2, 5, false}, {"k1z3", 1, 3, false}},
         {"k1z3", "k1z1", "k2z5", "k2z1"}},
        {"no render_top: everything", {{"a", 0, 0, false}, {"b", 1, 0, false}}, {"a", "b"}},
        {"render_top first: nothing dropped", {{"top", 0, 0, true}, {"b", 1, 0, false}}, {"top", "b"}},
        {"render_top cuts what sorts before it",
         {{"a", 0, 0, false}, {"top", 1, 0, true}, {"b", 2, 0, false}},
         {"top", "b"}},
        {"only the later of two render_top counts",
         {{"a", 0, 0, false}, {"first", 1, 0, true}, {"b", 2, 0, false}, {"second", 3, 0, true}, {"c", 4, 0, false}},
         {"second", "c"}},
    };
    for (const auto& c : cases) {
        std::vector<Placed> placed;
        for (const auto& [name, sort, z, top] : c.objects)
            placed.emplace_back(name, sort, z, top);
        cRenderList list;
        for (Placed& p : placed)
            list.push_back({nullptr, p.object.get()});
        // The sort has to come first, because the cut goes by position: it drops what stands
        // before the last render_top entry. The sorted list a, first, b, second, c becomes second,
        // c.
        cGameScene::SortRenderList(list);
        cGameScene::CutAtRenderTop(list);
        EXPECT_EQ(Names(list), c.drawn) << c.what;
    }
}

TEST_F(SceneTest, CollectTakesAlwaysCollectedObjectsAndVisitsChildren)
{
    auto* parent = new cSceneObject(cNameId("parent"), mRoot);
    auto* always = new cSceneObject(cNameId("always"), parent);
    always->SetFlags(cSceneObject::kAlwaysCollect, true, false);
    auto* hidden = new cSceneObject(cNameId("hidden"), parent);
    hidden->SetFlags(cSceneObject::kAlwaysCollect, true, false);
    // Being invisible outweighs the always-collect flag, so this object must stay out of the list.
    hidden->SetVisible(false);
    // Visible but without the flag and with nothing to draw, so it adds no entry. The same goes
    // for the parent, whose children are visited all the same.
    new cSceneObject(cNameId("plain"), parent);
    cRenderList list;
    cRenderContext context;
    const cRenderContext* pointer = &context;
    parent->Collect(list, &pointer);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"always"}));
    // The entry keeps the address of the caller's context, not a copy, so the context must live as
    // long as the list is used.
    EXPECT_EQ(list[0].context, &context);
}

TEST_F(SceneTest, CaptureStack)
{
    auto* first = new cSceneObject(cNameId("first"), mRoot);
    auto* second = new cSceneObject(cNameId("second"), mRoot);
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);
    EXPECT_TRUE(mScene->SetInputCapture(first, true));
    // An object already on the stack is refused and not stacked twice, so a single release is
    // enough to remove it.
    EXPECT_FALSE(mScene->SetInputCapture(first, true));
    EXPECT_TRUE(mScene->SetInputCapture(second, true));
    EXPECT_EQ(mScene->GetInputOwner(), second);
    EXPECT_TRUE(mScene->SetInputCapture(second, false));
    // Releasing the top owner gives the input back to the one that captured before it.
    EXPECT_EQ(mScene->GetInputOwner(), first);
    EXPECT_FALSE(second->GetFlags() & cSceneObject::kCapturing);
    // Releasing an object that is not on the stack changes nothing and reports false.
    EXPECT_FALSE(mScene->SetInputCapture(second, false));

    second->SetInputCapture(true);
    // The stack is now first, second. The release takes out the lower entry, so the owner on top
    // stays the same.
    EXPECT_TRUE(mScene->SetInputCapture(first, false));
    EXPECT_EQ(mScene->GetInputOwner(), second);
    // A destroyed owner leaves the stack.
    delete second;
    // "first" was released above, so with "second" destroyed nobody is left to own the input.
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);
    (void)first;
}

TEST_F(SceneTest, DeferredQueue)
{
    auto* a = new cSceneObject(cNameId("a"), mRoot);
    auto* b = new cSceneObject(cNameId("b"), mRoot);
    auto* loose = new cSceneObject(cNameId("loose"), nullptr);
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        return MakeHandler([&order, what](cSceneObject* o) {
            order.push_back(std::string(what) + ":" + (o ? o->GetName().GetString() : "null"));
        });
    };
    mScene->QueueSetParent(loose, a, note("moved"));
    // A record may carry no object. Nothing is moved, but its handler still runs in its turn and
    // gets null.
    mScene->QueueSetParent(nullptr, nullptr, note("only"));
    mScene->QueueSetParent(b, mRoot, note("same"));
    // A record queued by a handler waits for the next flush.
    mScene->QueueSetParent(nullptr, nullptr,
                           MakeHandler([&](cSceneObject*) { mScene->QueueSetParent(loose, b, note("next")); }));
    EXPECT_EQ(loose->GetParent(), nullptr);
    // Update runs the records that were waiting when it began, in the order they were queued. The
    // one added by the handler stays behind and moves "loose" in the second Update.
    mScene->Update(0.0f);
    EXPECT_EQ(loose->GetParent(), a);
    EXPECT_EQ(order, (std::vector<std::string>{"moved:loose", "only:null", "same:b"}));
    EXPECT_EQ(mRoot->GetChildList().GetChildren().back(), b); // not moved
    EXPECT_FALSE(mScene->IsQueueEmpty());
    mScene->Update(0.0f);
    EXPECT_EQ(loose->GetParent(), b);
    EXPECT_TRUE(mScene->IsQueueEmpty());

    // An empty handler is allowed: the move is made and nothing is called.
    mScene->QueueSetParent(loose, a, cFunctorRef());
    mScene->FlushQueue();
    EXPECT_EQ(loose->GetParent(), a);

    bool deleted = false;
    loose->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject*) { deleted = true; }));
    mScene->QueueDelete(loose);
    EXPECT_FALSE(deleted);
    mScene->FlushQueue();
    EXPECT_TRUE(deleted);
    // The deleted object was a child of "a", so it must be gone from that list as well.
    EXPECT_EQ(a->GetChildList().GetCount(), 0u);
}

TEST_F(SceneTest, DeletedObjectsLeaveTheDeferredQueue)
{
    // A loader's objects deleted before the flush, as when the game ends
    // in the frame a location finished loading.
    auto* holder = new cSceneObject(cNameId("holder"), mRoot);
    auto* built = new cSceneObject(cNameId("built"), nullptr);
    auto* child = new cSceneObject(cNameId("child"), nullptr);
    bool childDeleted = false;
    child->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject*) { childDeleted = true; }));
    std::vector<std::string> handled;
    auto note = MakeHandler([&](cSceneObject* o) { handled.push_back(o ? o->GetName().GetString() : "null"); });
    mScene->QueueSetParent(built, holder, note);
    mScene->QueueSetParent(child, built, note);
    mScene->QueueSetParent(nullptr, nullptr, note);
    // Both named records depend on this object: it is the one to move in the first and the new
    // parent in the second. Deleting it removes both and destroys the child too, so only the
    // record without an object is left to be handled.
    delete built;
    EXPECT_TRUE(childDeleted) << "the object queued under it goes with it";
    mScene->FlushQueue();
    EXPECT_EQ(handled, std::vector<std::string>{"null"});
    EXPECT_EQ(holder->GetChildList().GetCount(), 0u);
    EXPECT_TRUE(mScene->IsQueueEmpty());
}

TEST_F(SceneTest, QueueSetParentThreadWhileTheMainThreadFlushes)
{
    constexpr int kObjects = 400;
    auto* target = new cSceneObject(cNameId("target"), mRoot);
    std::vector<cSceneObject*> made(kObjects);
    // Atomic, as are the other values shared between threads here, since a handler is created on
    // one thread and run on another.
    std::atomic<int> handled{0};
    std::atomic<bool> done{false};
    // Built off the tree, as a loader does, then handed over.
    std::thread loader([&] {
        for (int i = 0; i < kObjects; ++i) {
            made[i] = new cSceneObject(cNameId("loaded"), nullptr);
            // Gives each object a subtree to bring along. The final count stays at 400 because the
            // parts hang under their own objects and not under the target.
            new cSceneObject(cNameId("part"), made[i]);
            mScene->QueueSetParent(made[i], target, MakeHandler([&](cSceneObject*) { ++handled; }));
        }
        // Set after the last record is queued. Records may still arrive between the loop's last
        // Update and this store, and the Update after the join picks those up.
        done = true;
    });
    while (!done)
        mScene->Update(0.001f);
    loader.join();
    mScene->Update(0.001f);
    EXPECT_EQ(handled.load(), kObjects);
    EXPECT_EQ(target->GetChildList().GetCount(), size_t(kObjects));
    EXPECT_TRUE(mScene->IsQueueEmpty());
}

namespace {

// A scene of its own, to watch its destruction. Objects whose on_delete
// handlers queue records into it.
struct cQueueingOnDelete {
    cGameScene* scene;
    int* invoked;
    void operator()(cSceneObject* object)
    {
        // The object queued is the one being destroyed. The counter rises only if a later flush
        // still runs this record.
        scene->QueueSetParent(object, nullptr, MakeHandler([this](cSceneObject*) { ++*invoked; }));
    }
};

} // namespace

namespace {

// Still building when its scene ends: it queues what it built only once
// asked to stop.
class cLateLoader final : public cSceneLoaderBase {
public:
    cLateLoader(cGameScene* scene, int* builtDeleted, int* handled, std::atomic<bool>* gone)
        : cSceneLoaderBase(false), mScene(scene), mBuiltDeleted(builtDeleted), mHandled(handled), mGone(gone)
    {
        // Comes last, when the members that Step reads are set. The class is final, so the Step
        // that runs is the one below.
        Start();
    }
    ~cLateLoader() override
    {
        // Stop must return before the members go away, since Step uses them. The flag is set
        // afterwards, so it also tells that the stop is complete.
        Stop();
        mGone->store(true);
    }
    bool Step() override
    {
        building.store(true);
        // Holds the step open until the scene asks it to stop, so the record below reaches the
        // queue while the scene is already being destroyed.
        while (!IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto* built = new cSceneObject(cNameId("late"), nullptr);
        // The loader is gone by the time these could run.
        int* builtDeleted = mBuiltDeleted;
        int* handled = mHandled;
        built->SetEventHandler(kNameOnDelete, MakeHandler([builtDeleted](cSceneObject*) { ++*builtDeleted; }));
        mScene->QueueSetParent(built, mScene->GetRoot(), MakeHandler([handled](cSceneObject*) { ++*handled; }), this);
        return false;
    }

    std::atomic<bool> building{false};

private:
    cGameScene* mScene;
    int* mBuiltDeleted;
    int* mHandled;
    std::atomic<bool>* mGone;
};

} // namespace

TEST(GameSceneLifetime, ThreadEndStopsTheLoadersStillBuildingAndFreesWhatTheyQueue)
{
    int builtDeleted = 0, handled = 0;
    std::atomic<bool> gone{false};
    {
        cGameScene local;
        auto loader = std::make_unique<cLateLoader>(&local, &builtDeleted, &handled, &gone);
        // Waits for the loader thread to enter Step, but for no more than 5000 sleeps of at least
        // 1 ms, so a loader that never starts fails the check below instead of hanging the test.
        for (int i = 0; i < 5000 && !loader->building.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(loader->building.load());
        // The scene owns the loader from here on, and its destructor has to stop and destroy it.
        local.AdoptLoader(std::move(loader));
        EXPECT_TRUE(cSceneLoaderBase::IsLoading());
    }
    EXPECT_TRUE(gone.load());
    EXPECT_FALSE(cSceneLoaderBase::IsLoading());
    // The object was never attached to the tree, yet it is freed exactly once, and its handler is
    // not run.
    EXPECT_EQ(builtDeleted, 1);
    EXPECT_EQ(handled, 0);
}

TEST(GameSceneLifetime, DestructorFlushesThenDeletesTheTreeThenDropsWhatThatQueued)
{
    // Declared outside the inner scope, because the handlers still count into them while the scene
    // is being destroyed.
    int flushed = 0, droppedInvoked = 0, deletedChildren = 0;
    {
        cGameScene local;
        auto* object = new cSceneObject(cNameId("held"), local.GetRoot());
        auto* detached = new cSceneObject(cNameId("detached"), nullptr);
        local.QueueSetParent(detached, object, MakeHandler([&](cSceneObject*) { ++flushed; }));
        cQueueingOnDelete queue{&local, &droppedInvoked};
        // The lambda holds its own copy of the queueing object and is mutable because that
        // object's call operator is not const.
        object->SetEventHandler(kNameOnDelete, MakeHandler([&, queue](cSceneObject* o) mutable {
                                    ++deletedChildren;
                                    queue(o);
                                }));
        detached->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject*) { ++deletedChildren; }));
    }
    EXPECT_EQ(flushed, 1);
    EXPECT_EQ(deletedChildren, 2); // the detached one was moved under "held" first
    // The record was queued while the tree was being deleted, after the last flush, so it is
    // thrown away without its handler being called.
    EXPECT_EQ(droppedInvoked, 0);
}
