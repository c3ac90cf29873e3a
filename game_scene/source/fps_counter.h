#pragma once

#include "graphics/source/default/text_mesh.h"
#include "graphics/source/directx/camera.h"

#include <cstdint>
#include <string>

// A frame-rate overlay: counts frames, recomputes the rate once a second
// and draws it as a line of text in its own view, over everything (no depth
// test). Update it in every frame's update and draw it last in every
// frame's render. The text has no font, so it lays out to nothing and
// nothing shows, unless Show is called (a developer's start option): then
// it takes the text service's font 0 (or its fallback) once the service
// has fonts. A caller may set another one (GetMesh().SetFont).
class cFpsCounter : public cCamera {
public:
    // Views the frame as the given camera does.
    explicit cFpsCounter(const cCamera& camera);
    ~cFpsCounter() override = default;

    void Update(float seconds);
    void Draw();
    // Draws the line from the next update on.
    void Show() { mShown = true; }

    float GetRate() const { return mRate; }
    int32_t GetFrameCount() const { return mFrames; }
    float GetElapsed() const { return mElapsed; }
    const std::u16string& GetLine() const { return mLine; }
    cTextMesh& GetMesh() { return mText; }

private:
    cTextMesh mText;
    int32_t mFrames = 0;
    float mElapsed = 0.0f;
    float mRate = 0.0f;
    bool mShown = false;
    std::u16string mLine;
};
