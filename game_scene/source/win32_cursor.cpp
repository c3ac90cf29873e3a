/*
 * Ties a cursor handle of the application service to the life of an object, and switches the shown
 * cursor through that service.
 */
#include "game_scene/source/win32_cursor.h"

#include "basic/source/win32/win32_data.h"

cWin32Cursor::cWin32Cursor(cDataStream& stream)
{
    mHandle = cWin32Data::GetInstance()->LoadAnimatedCursor(stream);
}

cWin32Cursor::~cWin32Cursor()
{
    // A handle of 0 marks a failed load and leaves nothing to destroy.
    if (mHandle)
        DestroyCursorHandle(mHandle);
}

void cWin32Cursor::Apply() const
{
    if (mHandle)
        cWin32Data::GetInstance()->SetCurrentCursor(mHandle);
}

void ShowSystemCursor(bool show)
{
    cWin32Data* app = cWin32Data::GetInstance();
    app->SetCurrentCursor(show ? app->GetArrowCursor() : 0);
}

void RestoreDefaultCursor()
{
    ShowSystemCursor(true);
}
