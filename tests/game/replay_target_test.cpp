// What a replay's click-object aims at, and what a real-window replay lets
// through from the window's own queue.

#include "sources/replay/replay_event_filter.h"
#include "sources/replay/replay_target.h"

#include "game_scene/source/scene_object.h"
#include "platform/window/scripted_event_source.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::EventKind;
using platform::WindowEvent;

TEST(ReplayTarget, TheFirstVisibleObjectOfTheNameWithVisibleParentsIsFound)
{
    // root ─ hidden_box ─ key       (hidden through its parent)
    //      ─ shelf ─ key            (the one found)
    //      ─ key                    (later in depth-first order)
    auto root = std::make_unique<cSceneObject>(cNameId("replay_root"), nullptr);
    auto* hidden = new cSceneObject(cNameId("hidden_box"), root.get());
    auto* hiddenKey = new cSceneObject(cNameId("key"), hidden);
    auto* shelf = new cSceneObject(cNameId("shelf"), root.get());
    auto* shelfKey = new cSceneObject(cNameId("key"), shelf);
    // This key is left out of the loop below, so its visibility stays as the constructor set it.
    new cSceneObject(cNameId("key"), root.get());
    for (cSceneObject* object : {root.get(), hidden, hiddenKey, shelf, shelfKey})
        object->SetVisible(true);
    // Only the box is told to hide. Its key comes first in depth-first order, so the search must
    // heed the parents to pass over it and reach the shelf's key.
    hidden->SetVisible(false);

    EXPECT_EQ(FindVisibleObject(root.get(), "key"), shelfKey);
    // The search starts with the root itself, not with its children.
    EXPECT_EQ(FindVisibleObject(root.get(), "replay_root"), root.get());
    EXPECT_EQ(FindVisibleObject(root.get(), "hidden_box"), nullptr);
    EXPECT_EQ(FindVisibleObject(root.get(), "none"), nullptr);
    EXPECT_EQ(FindVisibleObject(nullptr, "key"), nullptr);
    shelf->SetVisible(false);
    // Asks only that the shelf's key is no longer found, since the test never set the visibility
    // of the last key.
    EXPECT_NE(FindVisibleObject(root.get(), "key"), shelfKey);
    root->SetVisible(false);
    EXPECT_EQ(FindVisibleObject(root.get(), "key"), nullptr);
}

TEST(ReplayEventFilter, TheDevicesInputAndTheLossOfFocusAreDropped)
{
    auto inner = std::make_unique<platform::ScriptedEventSource>();
    // The filter takes ownership of the source in the next line. This plain pointer lets the test
    // go on filling the queue and is valid while the filter lives.
    platform::ScriptedEventSource* queue = inner.get();
    cReplayEventFilter filter(std::move(inner));
    const EventKind dropped[] = {EventKind::kKeyDown,      EventKind::kKeyUp,       EventKind::kTextInput,
                                 EventKind::kMouseWheel,   EventKind::kMouseMotion, EventKind::kMouseButtonDown,
                                 EventKind::kMouseButtonUp};
    // Seven unwanted events stand at the front, so the first Peek has to get past them to find one
    // that may go through.
    for (EventKind kind : dropped)
        queue->Push(WindowEvent::Of(kind));
    // Code 0 is the loss of focus and is dropped, while code 1 is the gain and passes.
    queue->Push(WindowEvent::Of(EventKind::kActivate, 0));
    queue->Push(WindowEvent::Of(EventKind::kActivate, 1));
    // Placed between two events that pass, to show that dropping goes on after the first one was
    // taken.
    queue->Push(WindowEvent::Of(EventKind::kMouseMotion));
    queue->Push(WindowEvent::Of(EventKind::kCloseRequest));
    filter.Post(WindowEvent::Of(EventKind::kQuit, 4));

    WindowEvent event;
    // Peek removes nothing, with or without an event to fill, so the Take after it still gets the
    // same event.
    ASSERT_TRUE(filter.Peek(nullptr));
    ASSERT_TRUE(filter.Take(&event));
    EXPECT_EQ(event.kind, EventKind::kActivate);
    EXPECT_EQ(event.code, 1);
    ASSERT_TRUE(filter.Take(&event));
    EXPECT_EQ(event.kind, EventKind::kCloseRequest);
    ASSERT_TRUE(filter.Peek(&event));
    EXPECT_EQ(event.kind, EventKind::kQuit);
    EXPECT_EQ(event.code, 4);
    ASSERT_TRUE(filter.Take(&event));
    EXPECT_FALSE(filter.Peek(nullptr));
    EXPECT_FALSE(filter.Take(&event));
}

} // namespace
