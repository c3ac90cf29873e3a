#pragma once
// Stands in for the game object until the game's own start-up exists: keeps
// the frame loop going until the window is closed.

#include "basic/source/win32/app_interface.h"

class cMinimalGame : public cAppInterface
{
public:
    bool Update(float seconds) override;
    void Idle(float seconds) override;
    void Render() override;

    int GetFrameCount() const { return m_frames; }

private:
    int m_frames = 0;
};
