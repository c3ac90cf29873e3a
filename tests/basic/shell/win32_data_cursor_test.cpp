/*
 * Checks cursor loading, selection and animation in the application service, and the conversion of
 * window titles. Cursor files are built in memory and loaded from a stream or from disk. The
 * headless cursor system then reports the width of the image shown, which is how the tests tell
 * one cursor or frame from another. Ids link the steps: a load returns one, or 0 on failure, and
 * selecting and destroying take it.
 */
#include "basic/source/win32/win32_data.h"

#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "platform/window/headless_window.h"
#include "platform/window/scripted_event_source.h"
#include "tests/basic/shell/fake_counter.h"
#include "tests/basic/temp_folder.h"
#include "tests/basic/cursor/cursor_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace cursor_fixture;

// An application service over a headless window, headless cursors and a
// clock moved by hand.
struct CursorShell {
    CursorShell()
    {
        auto c = std::make_unique<platform::HeadlessCursorSystem>();
        // The plain pointer is taken before the move, since the service owns the cursor system
        // afterwards.
        cursors = c.get();
        app.AttachCursors(std::move(c));
        app.SetCounter(&counter);
    }
    platform::CursorId Load(const Bytes& file)
    {
        cMemoryStream stream;
        stream.Write(file.data(), static_cast<uint32_t>(file.size()));
        return app.LoadAnimatedCursor(stream); // read from the start, not from the end
    }
    cWin32Data app;
    cFakeCounter counter;
    platform::HeadlessCursorSystem* cursors;
};

TEST(Win32DataCursor, CursorFromStreamBecomesCurrentAndIsDestroyed)
{
    CursorShell shell;
    const platform::CursorId arrow = shell.app.GetArrowCursor();
    EXPECT_NE(arrow, 0u);
    EXPECT_EQ(shell.app.GetCurrentCursor(), arrow);

    const platform::CursorId id = shell.Load(SolidCursor(24, 0xFF00FF00));
    ASSERT_NE(id, 0u);
    shell.app.SetCurrentCursor(id);
    EXPECT_EQ(shell.app.GetCurrentCursor(), id);
    EXPECT_EQ(shell.cursors->ShownWidth(), 24);
    shell.app.SetCurrentCursor(id + 100); // unknown: nothing changes
    EXPECT_EQ(shell.app.GetCurrentCursor(), id);

    EXPECT_TRUE(shell.app.DestroyCursor(id));
    // Destroying the current cursor falls back to the arrow, so the service never keeps a dead id
    // as current.
    EXPECT_EQ(shell.app.GetCurrentCursor(), arrow);
    EXPECT_FALSE(shell.app.DestroyCursor(id));
    // Id 0 is a valid choice here and hides the pointer, unlike an unknown id, which is ignored.
    shell.app.SetCurrentCursor(0);
    EXPECT_FALSE(shell.cursors->PointerVisible());
}

TEST(Win32DataCursor, DataThatIsNoCursorLeavesNothingBehind)
{
    TempFolder folder;
    // The empty folder is current during the loads, so a scratch file left there by a loader would
    // fail the emptiness check below.
    ASSERT_TRUE(PushFolder(folder.Str()));
    const std::string current = GetCurrentFolder();
    {
        // The inner scope destroys the service before the folder checks, so its cleanup is covered
        // too.
        CursorShell shell;
        EXPECT_EQ(shell.Load({'n', 'o', 'p', 'e'}), 0u);
        EXPECT_EQ(shell.Load({}), 0u);
        // A good cursor is loaded after the bad ones to show that the failures did not upset the
        // service.
        EXPECT_NE(shell.Load(SolidCursor(8, 0xFF000000)), 0u);
        EXPECT_EQ(shell.app.LoadCursorFile(folder.File("missing.cur")), 0u);
    }
    EXPECT_EQ(GetCurrentFolder(), current);
    PopFolder();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(Win32DataCursor, CursorFileAndResource)
{
    TempFolder folder;
    Ani ani;
    // Frames of different widths let ShownWidth tell which one is on screen.
    ani.frames = {SolidCursor(4, 0xFF000001), SolidCursor(8, 0xFF000002)};
    const Bytes bytes = MakeAni(ani);
    WriteWholeFile(folder.File("busy.ani"), std::string(bytes.begin(), bytes.end()));

    CursorShell shell;
    // The backslash and the capitals must still reach busy.ani.
    const platform::CursorId id = shell.app.LoadCursorFile(folder.Str() + "\\BUSY.ANI");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(shell.app.LoadCursorResource(101), 0u);
    EXPECT_FALSE(DestroyCursorHandle(0));
}

TEST(Win32DataCursor, AnimatedCursorFollowsTheApplicationClock)
{
    CursorShell shell;
    Ani ani;
    ani.frames = {SolidCursor(4, 0xFF000001), SolidCursor(8, 0xFF000002)};
    ani.rates = {6, 6}; // 100 ms each
    const platform::CursorId id = shell.Load(MakeAni(ani));
    ASSERT_NE(id, 0u);
    shell.counter.AdvanceMs(5000);
    shell.app.SetCurrentCursor(id);
    EXPECT_EQ(shell.cursors->ShownWidth(), 4);
    // At 150 ms the second frame is showing, as it covers 100 to 200 ms. Another 100 ms makes 250,
    // which wraps at 200 to 50 and brings back the first frame.
    shell.counter.AdvanceMs(150);
    shell.app.AnimateCursor();
    EXPECT_EQ(shell.cursors->ShownWidth(), 8);
    shell.counter.AdvanceMs(100);
    shell.app.AnimateCursor();
    EXPECT_EQ(shell.cursors->ShownWidth(), 4);
}

TEST(Win32DataCursor, TitleFromUtf8)
{
    cWin32Data app;
    auto window = std::make_unique<platform::HeadlessWindow>();
    // Kept to read the title back after the window has moved into the service.
    platform::HeadlessWindow* w = window.get();
    app.AttachWindow(std::move(window), std::make_unique<platform::ScriptedEventSource>());
    const struct {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"Copperfen Manor", "Copperfen Manor"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"}, // three-byte sequences
        {"A\x80"
         "B",
         "A\xEF\xBF\xBD"}, // a bad lead byte ends the text
        {"", ""},
    };
    for (const auto& c : cases) {
        app.SetTitle(c.utf8);
        EXPECT_EQ(w->Title(), c.shown) << c.utf8;
    }
}

} // namespace
