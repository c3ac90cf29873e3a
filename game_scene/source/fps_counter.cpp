#include "game_scene/source/fps_counter.h"

#include "basic/source/win32/text_helpers.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/direct_graphics.h"

namespace {

platform::Rect ScreenRect()
{
    const platform::Rect& screen = cDirectGraphics::GetInstance()->GetScreenRect();
    return platform::Rect{screen.left, screen.top, screen.right, screen.bottom};
}

} // namespace

cFpsCounter::cFpsCounter(const cCamera& camera)
{
    CopyFrom(camera);
    mText.SetFlags(kTextBottom); // top left of the screen
}

void cFpsCounter::Update(float seconds)
{
    ++mFrames;
    mElapsed += seconds;
    if (mElapsed >= 1.0f) {
        mRate = float(mFrames) / mElapsed;
        mFrames = 0;
        mElapsed = 0.0f;
    }
    // Shown, the text service's first font, once the game configuration
    // has registered one: a mesh without a font lays out to nothing.
    if (mShown && !mText.GetFont() && cDirectGraphicsText::GetInstance()->GetFontCount() > 0)
        mText.SetFont(0);
    mLine = FormatWString(u"FPS: %f, tri: %i, dip: %i", double(mRate), 0, 0);
    mText.Layout(ScreenRect(), mLine);
}

void cFpsCounter::Draw()
{
    Apply();
    mText.SetTransform(ScreenRect(), cMatrix::Identity());
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    cDirectGraphicsText::GetInstance()->DrawText(mText, cColor{1.0f, 1.0f, 1.0f, 1.0f});
    graphics->SetDepthTest(depth);
}
