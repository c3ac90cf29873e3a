/*
 * Drives windows through hidden, appearing, working and disappearing by calling Show, Hide,
 * SetState and Update by hand, then has loader threads build windows and pass them over through
 * the scene's queue. A scripted controller supplies the clips whose ends move a window on to its
 * next state. The tests own these controllers while the windows hold just their addresses, so each
 * must leave the window's list before it is destroyed. The loader tests steer the worker through
 * shared atomics and wait for its record to be queued. The scene's update on the test's own thread
 * then puts the window into the tree.
 */
#include "game_scene/source/window.h"

#include "game_scene/source/controller.h"
#include "game_scene/source/scene_loader_base.h"
#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace {

// A controller that knows some clips with their lengths and plays only
// those; a clip it does not know leaves it as it was.
class cClipController final : public cController {
public:
    // Stores length and loop flag under the name, overwriting an earlier entry, and returns the
    // controller so that calls can be chained.
    cClipController& Clip(const char* name, float seconds, bool loop = false)
    {
        clips[cNameId(name)] = {seconds, loop};
        return *this;
    }
    cNameId GetClip() const override { return clip; }
    // Every bit of the mask must be set: kPlaying | kLoop is false for a clip that plays once.
    bool TestFlags(uint32_t mask) const override { return (state & mask) == mask; }
    float GetTime() const override { return time; }
    float GetClipDuration(cNameId name) const override
    {
        // Zero stands for an unknown clip, which a caller cannot tell from a known clip of no
        // length.
        auto it = clips.find(name);
        return it == clips.end() ? 0.0f : it->second.first;
    }
    float GetDuration() const override { return GetClipDuration(clip); }
    void SetDuration(cNameId, float) override {}
    void SetLoop(cNameId, bool) override {}
    void SetTime(float seconds) override { time = seconds; }
    void SetPosition(float) override {}
    void SetReverse(bool) override {}
    void Play(cNameId name) override
    {
        // The lookup comes before any change, so a failed Play neither disturbs the running clip
        // nor counts as a start.
        auto it = clips.find(name);
        if (it == clips.end())
            return;
        clip = name;
        time = 0;
        // Assigned as a whole, so the loop flag of the clip played before does not leak into this
        // one.
        state = kPlaying | (it->second.second ? uint32_t(kLoop) : 0u);
        // Playing the same clip again counts too, which lets a test tell a restart from a clip
        // that simply went on.
        ++starts;
    }
    void Resume() override {}
    // Clip, time and loop flag survive a stop; only the playing bit goes.
    void Stop() override { state &= ~kPlaying; }
    void Update(float dt) override
    {
        if (!(state & kPlaying))
            return;
        // Time is neither clamped nor wrapped. A clip of 1.0 stepped by 0.6 and 0.5 stops with its
        // time at 1.1, and a looping clip just keeps counting.
        time += dt;
        if (!(state & kLoop) && time >= GetDuration())
            state &= ~kPlaying;
    }

    std::map<cNameId, std::pair<float, bool>> clips;
    cNameId clip;
    uint32_t state = 0;
    float time = 0;
    int starts = 0;
};

// A window of the test with a controller on itself; removed from the
// controller list before the controller goes.
struct WindowWithClips {
    cClipController clips;
    cWindow* window;
    // The window is a modal one, so showing it also captures the scene's input, though the
    // member's type is plain cWindow.
    WindowWithClips(cSceneObject* parent, const char* name = "w") : window(new cModalWindow(cNameId(name), parent))
    {
        // The list receives the address of a member, so a copied or moved WindowWithClips would
        // leave the window pointing at the old object.
        window->GetControllers().Add(&clips);
    }
    // Nothing is detached or deleted here. The test has to remove the clips from the window itself
    // while both still exist.
    ~WindowWithClips() = default;
};

} // namespace

TEST_F(SceneTest, WindowWithoutClipsGoesThroughItsStatesOneUpdateEach)
{
    auto* window = new cWindow(cNameId("bare"), mRoot);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->GetState(), cWindow::kHidden);
    EXPECT_FALSE(window->IsShown());

    window->Show();
    EXPECT_TRUE(window->HasFlags(cSceneObject::kVisible | cSceneObject::kVisibilityChanged));
    EXPECT_EQ(window->GetState(), cWindow::kAppearing);
    // No controller offers an "appear" clip, so the state has nothing to wait for and the next
    // update ends it, whatever its time step.
    EXPECT_TRUE(window->IsAnimationMissing());
    EXPECT_TRUE(window->IsShown());
    window->Update(0.1f);
    EXPECT_EQ(window->GetState(), cWindow::kWorking);
    for (int i = 0; i < 3; ++i)
        window->Update(0.1f);
    EXPECT_EQ(window->GetState(), cWindow::kWorking); // no "working" clip: stays
    window->Hide();
    EXPECT_EQ(window->GetState(), cWindow::kDisappearing);
    EXPECT_FALSE(window->IsShown());
    window->Update(0.1f);
    EXPECT_EQ(window->GetState(), cWindow::kHidden);
    EXPECT_FALSE(window->IsVisible());

    // Hiding a hidden window shows it disappearing for one update.
    window->Hide();
    EXPECT_TRUE(window->IsVisible());
    window->Update(0.1f);
    EXPECT_EQ(window->GetState(), cWindow::kHidden);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(SceneTest, WindowPlaysItsStateClipsAndDeletesItselfWhenHidden)
{
    cClipController clips;
    clips.Clip("appear", 1.0f).Clip("working", 2.0f).Clip("disappear", 0.5f);
    // The child's controller knows nothing but "main", so a start counted on it proves that Show
    // reaches the controllers of children as well.
    cClipController backdrop;
    backdrop.Clip("main", 1.0f, true);
    auto* window = new cWindow(cNameId("clipped"), mRoot);
    auto* child = new cSceneObject(cNameId("backdrop"), window);
    window->GetControllers().Add(&clips);
    child->GetControllers().Add(&backdrop);
    bool deleted = false;
    // The event fires while window and child are both still there, which makes it the place to
    // take the local controllers off their lists.
    window->SetEventHandler(kNameOnDelete, MakeHandler([&](cSceneObject*) {
                                deleted = true;
                                window->GetControllers().Remove(&clips);
                                child->GetControllers().Remove(&backdrop);
                            }));
    window->SetDeleteWhenHidden(true);

    window->Show();
    EXPECT_FALSE(window->IsAnimationMissing());
    EXPECT_EQ(clips.clip, cNameId("appear"));
    EXPECT_EQ(backdrop.clip, cNameId("main"));
    window->Show(); // "main" still plays: not restarted; "appear" is
    EXPECT_EQ(backdrop.starts, 1);
    // The second Show also set the time of "appear" back to 0, and the steps below count from
    // there.
    EXPECT_EQ(clips.starts, 2);

    // Traced: 0.6 is short of 1.0, and 1.1 ends "appear". "working" starts again from 0, so 1.5 is
    // short of 2.0 and 2.1 ends it. The window then disappears without a call to Hide, and 0.6
    // passes the 0.5 of "disappear".
    const struct {
        float step;
        int32_t state;
    } steps[] = {
        {0.6f, cWindow::kAppearing},    {0.5f, cWindow::kWorking}, {1.5f, cWindow::kWorking},
        {0.6f, cWindow::kDisappearing}, {0.6f, cWindow::kHidden},
    };
    for (const auto& s : steps) {
        window->Update(s.step);
        EXPECT_EQ(window->GetState(), s.state) << s.step;
    }
    // Reaching hidden only marks the window. The deletion is left to the parent's update, so the
    // pointer is still valid for these checks.
    EXPECT_TRUE(window->HasFlags(cSceneObject::kDeletePending));
    EXPECT_FALSE(deleted);
    // A time step of zero is enough, since the deletion depends on the mark and not on time. The
    // window pointer is dead after this line.
    mRoot->Update(0.0f);
    EXPECT_TRUE(deleted);
}

TEST_F(SceneTest, WindowStateEdgeCases)
{
    WindowWithClips w(mRoot);
    w.clips.Clip("appear", 1.0f).Clip("working", 1.0f, true);
    cWindow* window = w.window;

    // A looping "working" clip keeps the window working.
    window->Show();
    // 1.5 passes the 1.0 of "appear" and starts "working". The next 5.0 is far beyond that clip's
    // length too, but a looping clip keeps its playing bit.
    window->Update(1.5f);
    window->Update(5.0f);
    EXPECT_EQ(window->GetState(), cWindow::kWorking);

    // A repeat restarts the state's clip...
    const int before = w.clips.starts;
    window->SetState(cWindow::kWorking);
    EXPECT_EQ(w.clips.starts, before + 1);
    // ...but not on a window marked for deletion.
    window->MarkForDelete();
    window->SetState(cWindow::kWorking);
    EXPECT_EQ(w.clips.starts, before + 1);
    // Takes the mark back by hand. Left set, it would keep later states from starting their clips
    // and make the check for an unmarked window below fail.
    window->SetFlags(cSceneObject::kDeletePending, false, false);

    // Hidden directly: never marked, even with delete when hidden.
    window->SetDeleteWhenHidden(true);
    window->SetState(cWindow::kHidden);
    EXPECT_FALSE(window->IsVisible());
    window->Update(0.1f);
    EXPECT_FALSE(window->HasFlags(cSceneObject::kDeletePending));

    // A value outside the four is kept and does nothing.
    window->SetState(7);
    EXPECT_EQ(window->GetState(), 7);
    window->Update(0.1f);
    EXPECT_EQ(window->GetState(), 7);
    // The window stays under mRoot after this test body, while the clips are destroyed with w at
    // its end.
    window->GetControllers().Remove(&w.clips);
}

TEST_F(SceneTest, WindowTakesTheInputUnlessWorkingAndBindsChildHandlers)
{
    auto* window = new cWindow(cNameId("input"), mRoot);
    auto* button = new cProbeObject("button", window, &mJournal);
    button->SetMarker(cNameId("ok"));
    button->handles = true;

    window->Show();
    EXPECT_TRUE(window->ProcessInput());
    // An appearing window answers true by itself, which stops the dispatch before it reaches the
    // button.
    EXPECT_TRUE(window->DispatchInput(true));
    EXPECT_TRUE(mJournal.empty()); // taken before the children see anything
    window->Update(0.1f);
    mJournal.clear();
    EXPECT_FALSE(window->ProcessInput());
    // The window no longer takes the input itself, so this true comes from the button, whose
    // handles flag is set.
    EXPECT_TRUE(window->DispatchInput(true));
    EXPECT_EQ(mJournal, (std::vector<std::string>{"button:before", "button:input"}));

    int clicks = 0;
    window->SetChildHandler(cNameId("ok"), cNameId("on_click"), MakeHandler([&](cSceneObject*) { ++clicks; }));
    // Adds 10 instead of 1 so that a handler bound to the wrong part shows in the total: 10 or 11
    // in place of 1.
    window->SetChildHandler(cNameId("absent"), cNameId("on_click"), MakeHandler([&](cSceneObject*) { clicks += 10; }));
    button->FireEvent(cNameId("on_click"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, ModalWindowsStackTheInputCapture)
{
    auto* first = new cModalWindow(cNameId("first"), mRoot);
    auto* second = new cModalWindow(cNameId("second"), mRoot);
    first->Show();
    EXPECT_EQ(mScene->GetInputOwner(), first);
    first->Update(0.1f); // working: still the owner, not pushed twice
    EXPECT_EQ(mScene->GetInputOwner(), first);
    second->Show();
    EXPECT_EQ(mScene->GetInputOwner(), second);

    // Only the owner's subtree gets input while it captures.
    auto* outside = new cProbeObject("outside", mRoot, &mJournal);
    auto* inside = new cProbeObject("inside", second, &mJournal);
    // Brings the window to working first. While appearing it would take the input itself and
    // "inside" would see none.
    second->Update(0.1f);
    mScene->DispatchInput();
    EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "outside:input"), 0);
    EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "inside:input"), 1);

    // The capture goes back to the window below as soon as disappearing starts, not when the
    // window is finally hidden.
    second->Hide();
    EXPECT_EQ(mScene->GetInputOwner(), first);
    first->SetState(cWindow::kHidden);
    // Also proves that first was pushed once: had its update pushed it again, one release would
    // leave it as the owner.
    EXPECT_EQ(mScene->GetInputOwner(), nullptr);
    (void)outside;
    (void)inside;
}

namespace {

// Builds a window with a part on the worker thread once it may and hands it
// to the scene; its owner deletes it (the scene, when sceneOwned).
class cTestLoader final : public cSceneLoaderBase {
public:
    // With start false no thread runs and Step is not called, so parent and go go unused. A
    // started loader needs a valid go; gone may be null.
    cTestLoader(cSceneObject* parent, std::atomic<bool>* go, std::atomic<bool>* gone, bool start,
                bool sceneOwned = false)
        : cSceneLoaderBase(true), mParent(parent), mGo(go), mGone(gone), mSceneOwned(sceneOwned)
    {
        if (start)
            Start();
    }
    ~cTestLoader() override
    {
        // The thread uses this class's Step and members, so it must end before they are destroyed.
        // Storing to gone afterwards means that a true value also says the thread is finished.
        Stop();
        if (mGone)
            mGone->store(true);
    }
    // Runs on the worker thread. True asks to be called again, false ends the work.
    bool Step() override
    {
        if (!mGo->load()) {
            // Keeps the wait from spinning, and keeps each call short so that a stop is not held
            // up for long.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        }
        // Built without a parent, so the worker does not touch the live tree. The link to mParent
        // is left to the queue.
        auto* window = new cWindow(cNameId("loaded_window"), nullptr);
        new cSceneObject(cNameId("loaded_part"), window);
        // The handler runs at the hand-over, so Show is called on the thread that updates the
        // scene. Passing this ties the loader's life to the record; with null the loader stays
        // with its outside owner.
        cGameScene::GetInstance()->QueueSetParent(
            window, mParent, MakeHandler([](cSceneObject* built) { static_cast<cWindow*>(built)->Show(); }),
            mSceneOwned ? this : nullptr);
        return false;
    }

private:
    cSceneObject* mParent;
    std::atomic<bool>* mGo;
    std::atomic<bool>* mGone;
    bool mSceneOwned;
};

// Waits until a loader's record is in the scene's queue.
bool WaitForQueued(cGameScene* scene)
{
    // Gives up after 5000 sleeps of at least a millisecond, so a stuck loader fails the test after
    // five seconds or more instead of hanging it.
    for (int i = 0; i < 5000 && scene->IsQueueEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !scene->IsQueueEmpty();
}

} // namespace

TEST_F(SceneTest, LoaderThreadBuildsAWindowAndHandsItOver)
{
    // Declared before the loader, so they outlive it if the test returns early. With go still
    // false the thread cannot finish before the loading checks below.
    std::atomic<bool> go{false}, gone{false};
    auto loader = std::make_unique<cTestLoader>(mRoot, &go, &gone, true);
    EXPECT_TRUE(cSceneLoaderBase::IsLoading());
    EXPECT_TRUE(cSceneLoaderBase::IsIndicatorShown());
    go = true;
    // Its owner deletes the loader once the window is queued; the
    // destructor waits for the thread.
    ASSERT_TRUE(WaitForQueued(mScene));
    // The record was queued without a loader, so the window still arrives at the update below
    // although its maker is gone.
    loader.reset();
    ASSERT_FALSE(cSceneLoaderBase::IsLoading());
    EXPECT_TRUE(gone.load());
    EXPECT_FALSE(cSceneLoaderBase::IsIndicatorShown());
    EXPECT_EQ(mRoot->FindChild("loaded_window"), nullptr); // not before the main thread's update
    mScene->Update(0.0f);
    auto* window = static_cast<cWindow*>(mRoot->FindChild("loaded_window"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_NE(window->FindChild("loaded_part"), nullptr);
}

TEST_F(SceneTest, ThreadSceneOwnedLoaderEndsWithItsHandOverOrWithTheDroppedRecord)
{
    struct Case {
        const char* name;
        bool deleteParentFirst;
    };
    for (const Case& c : {Case{"flushed", false}, Case{"parent deleted before the flush", true}}) {
        SCOPED_TRACE(c.name);
        auto* parent = new cSceneObject(cNameId("loader_parent"), mRoot);
        std::atomic<bool> go{true}, gone{false};
        // The thread starts in the constructor and may queue its record before the scene has
        // adopted the loader. That does no harm, because the queue is flushed later, on this
        // thread.
        mScene->AdoptLoader(std::make_unique<cTestLoader>(parent, &go, &gone, true, true));
        ASSERT_TRUE(WaitForQueued(mScene));
        // Queued but not handed over: the scene still holds the loader.
        EXPECT_TRUE(cSceneLoaderBase::IsLoading());
        EXPECT_FALSE(gone.load());
        if (c.deleteParentFirst) {
            // Drops the queued record aimed at this parent, and the loader with it, before any
            // update of the scene.
            delete parent;
            parent = nullptr;
            EXPECT_TRUE(gone.load());
            EXPECT_FALSE(cSceneLoaderBase::IsLoading()) << "a dropped hand-over ends loading";
        }
        // Hands the window over in the first case. In the second nothing is left to flush, and the
        // same end state must hold.
        mScene->Update(0.0f);
        EXPECT_TRUE(gone.load());
        EXPECT_FALSE(cSceneLoaderBase::IsLoading());
        EXPECT_FALSE(cSceneLoaderBase::IsIndicatorShown());
        if (parent) {
            auto* window = static_cast<cWindow*>(parent->FindChild("loaded_window"));
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->IsShown());
            // Takes the loaded window along, so the next case starts from an empty root.
            delete parent;
        }
        EXPECT_TRUE(mScene->IsQueueEmpty());
    }
}

TEST(SceneLoader, LoadingLastsUntilTheLastLoaderEnds)
{
    std::atomic<bool> go{false};
    // Neither loader is started, so the null parent is not used and no scene is needed. Merely
    // existing makes a loader count as loading.
    auto first = std::make_unique<cTestLoader>(nullptr, &go, nullptr, false);
    auto second = std::make_unique<cTestLoader>(nullptr, &go, nullptr, false);
    EXPECT_TRUE(cSceneLoaderBase::IsLoading());
    first.reset();
    EXPECT_TRUE(cSceneLoaderBase::IsLoading()) << "the second one still runs";
    EXPECT_TRUE(cSceneLoaderBase::IsIndicatorShown());
    second.reset();
    EXPECT_FALSE(cSceneLoaderBase::IsLoading());
    EXPECT_FALSE(cSceneLoaderBase::IsIndicatorShown());
}
