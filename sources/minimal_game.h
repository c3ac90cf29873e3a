#pragma once
// Stands in for the game object until the game's own start-up exists: keeps
// the frame loop going until the window is closed, and each frame clears to
// black and draws one textured screen quad through a camera.

#include <memory>

#include "basic/source/win32/app_interface.h"

class cCamera;
class cDirectGraphicsTexture;

class cMinimalGame : public cAppInterface
{
public:
    cMinimalGame();
    ~cMinimalGame() override;

    // The graphics device in the design mode, 1024 x 768 in a window, until
    // the settings give the player's mode. False when no device can be made.
    static bool InitializeGraphics();

    bool Update(float seconds) override;
    void Idle(float seconds) override;
    void Render() override;

    int GetFrameCount() const { return m_frames; }

private:
    int m_frames = 0;
    std::unique_ptr<cCamera> m_camera;
    std::unique_ptr<cDirectGraphicsTexture> m_texture;
};
