#include "sources/minimal_game.h"

#include "basic/source/win32/system_helpers.h"

bool cMinimalGame::Update(float)
{
    ++m_frames;
    return true;
}

void cMinimalGame::Idle(float) {}

void cMinimalGame::Render()
{
    // No device presents frames yet, so nothing paces the loop: hold it near
    // 60 frames a second instead of spinning.
    SleepMs(16);
}
