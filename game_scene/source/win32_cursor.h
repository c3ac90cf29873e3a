#pragma once
// System cursors as the cursor service holds them: one cursor of the
// application service per object, shared by counted handles.

#include "basic/source/ref_ptr.h"
#include "platform/cursor/cursor_system.h"

class cDataStream;

// One system cursor made from cursor-file bytes, destroyed with the object.
class cWin32Cursor {
public:
    // The handle is 0 when the bytes are no cursor.
    explicit cWin32Cursor(cDataStream& stream);
    virtual ~cWin32Cursor();
    cWin32Cursor(const cWin32Cursor&) = delete;
    cWin32Cursor& operator=(const cWin32Cursor&) = delete;

    // The application service shows this cursor from now on; a cursor that
    // failed to load leaves the one shown.
    void Apply() const;
    platform::CursorId GetHandle() const { return mHandle; }

private:
    platform::CursorId mHandle = 0;
};

// The last release destroys the cursor.
class cCursorHandle : public cRefPtr<cWin32Cursor> {
public:
    // Releases the old cursor and takes the new one with a count of 1 (no
    // count for null).
    void Assign(cWin32Cursor* cursor) { Reset(cursor); }
};

// The arrow (true) or no pointer at all (false).
void ShowSystemCursor(bool show);
void RestoreDefaultCursor();
