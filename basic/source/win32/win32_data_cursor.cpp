// The application service's system cursors: made from cursor-file data and
// shown over the window.

#include "basic/source/win32/cursor_file.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/win32/win32_data.h"

// Drops the fraction of a millisecond: 1.2345 s becomes 1234. A negative time becomes 0, because
// converting -1 or less to an unsigned type is undefined.
uint64_t cWin32Data::CursorClockMs()
{
    const double ms = GetTime() * 1000.0;
    return ms > 0.0 ? static_cast<uint64_t>(ms) : 0;
}

void cWin32Data::AttachCursors(std::unique_ptr<platform::CursorSystem> cursors)
{
    // Null leaves the system already held in place, along with the cursor it shows.
    if (!cursors)
        return;
    mCursors = std::move(cursors);
    mCursors->Show(mCursors->Arrow(), CursorClockMs());
}

platform::CursorId cWin32Data::LoadAnimatedCursor(cDataStream& stream)
{
    // A copy of the whole stream, whatever its position, as a file of it would be.
    cMemoryStream bytes(stream);
    platform::CursorAnimation animation;
    if (!DecodeCursorFile(reinterpret_cast<const uint8_t*>(bytes.GetData()), bytes.GetSize(), &animation, nullptr))
        return 0;
    return mCursors->Create(animation, nullptr);
}

// An unreadable file and one that does not decode both give 0, so the caller cannot tell them
// apart.
platform::CursorId cWin32Data::LoadCursorFile(const std::string& path)
{
    cMemoryStream bytes;
    if (!ReadFileToStream(path.c_str(), nullptr, bytes))
        return 0;
    return LoadAnimatedCursor(bytes);
}

// Gives 0 for every id, the same value the other loaders return on failure.
platform::CursorId cWin32Data::LoadCursorResource(uint16_t id)
{
    CF_LOG_INFO("no cursor resource %u in the program file\n", unsigned(id));
    return 0;
}

bool cWin32Data::DestroyCursor(platform::CursorId cursor)
{
    // mCursors is used unchecked here and in the calls below, so a cursor system must be in place
    // first.
    return mCursors->Destroy(cursor);
}

void cWin32Data::SetCurrentCursor(platform::CursorId cursor)
{
    mCursors->Show(cursor, CursorClockMs());
}

platform::CursorId cWin32Data::GetCurrentCursor() const
{
    return mCursors->Shown();
}

platform::CursorId cWin32Data::GetArrowCursor()
{
    return mCursors->Arrow();
}

void cWin32Data::AnimateCursor()
{
    mCursors->Animate(CursorClockMs());
}

bool DestroyCursorHandle(platform::CursorId cursor)
{
    cWin32Data* app = cWin32Data::GetInstancePointer();
    // Gives false when no service exists, rather than calling through a null pointer.
    return cWin32Data::IsCreated() && app && app->DestroyCursor(cursor);
}
