/*
 * Resets one cursor in place, leaving other readers' positions alone.
 */
#include "sound/source/dsound/snd_source.h"

void cSndSource::Rewind(cSndCursor& cursor)
{
    cursor.position = 0;
    cursor.time = 0.0f;
    cursor.playedBytes = 0;
    cursor.end = false;
}
