#pragma once
// The application object the frame loop drives.

class cAppInterface {
public:
    // Not called by the frame loop.
    virtual bool IsDeviceReady() { return true; }
    virtual ~cAppInterface() = default;
    // Once per active frame with the frame's seconds (at most 0.5); false ends
    // the loop after this frame's render.
    virtual bool Update(float seconds) = 0;
    // Once per inactive frame, always with 0.
    virtual void Idle(float seconds) = 0;
    // After every Update and every Idle.
    virtual void Render() = 0;
};
