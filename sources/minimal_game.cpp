#include "sources/minimal_game.h"

#include "basic/source/win32/system_helpers.h"
#include "graphics/source/directx/camera.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

namespace {

constexpr uint32_t kTextureSize = 256;

// Rings of colour on a clear margin, so the cleared black shows around them.
void PaintTexture(cDirectGraphicsTexture& texture)
{
    cLockedLevel locked = texture.Lock(0, false);
    if (!locked.bits)
        return;
    for (uint32_t y = 0; y < kTextureSize; ++y) {
        for (uint32_t x = 0; x < kTextureSize; ++x) {
            uint8_t* p = locked.bits + y * locked.pitch + x * 4;
            const int dx = int(x) - 128, dy = int(y) - 128;
            const int r2 = dx * dx + dy * dy;
            const bool inside = x >= 16 && y >= 16 && x < kTextureSize - 16 && y < kTextureSize - 16;
            p[0] = uint8_t(x);              // blue
            p[1] = uint8_t(y);              // green
            p[2] = uint8_t((r2 / 64) * 16); // red rings
            p[3] = inside ? 255 : 0;
        }
    }
    texture.Unlock(0);
}

} // namespace

bool cMinimalGame::InitializeGraphics()
{
    const cDisplayMode design;
    return cDirectGraphics::GetInstance()->Initialize(design, {0, 0, design.width, design.height}, 0, 0);
}

cMinimalGame::cMinimalGame() = default;
cMinimalGame::~cMinimalGame() = default;

bool cMinimalGame::Update(float)
{
    ++m_frames;
    return true;
}

void cMinimalGame::Idle(float) {}

void cMinimalGame::Render()
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (cDirectGraphics::GetDevice()) {
        if (!m_camera) {
            // The scene's camera: screen pixels with y up, half a pixel
            // shifted so texels land on pixels.
            const cScreenRect& screen = graphics->GetScreenRect();
            m_camera = std::make_unique<cCamera>();
            m_camera->SetOrthoOffCenter(0.5f, -0.5f, float(screen.Width()), float(screen.Height()), 1.0f, 2000.0f);
            m_camera->SetWorldTransform(cMatrix().LookAt({0, 0, -1800}, {0, 0, 0}));
            m_texture = std::make_unique<cDirectGraphicsTexture>();
            if (m_texture->CreateEmpty(kTextureSize, kTextureSize, kPixelFormatA8R8G8B8, platform::Pool::kManaged, false))
                PaintTexture(*m_texture);
        }
        graphics->BeginFrame();
        m_camera->Apply();
        graphics->SetWorldMatrix(cMatrix::Identity());
        m_texture->Bind(0);
        graphics->GetQuadBuffer().DrawScreenQuad({1.0f, 1.0f, 1.0f, 1.0f});
        graphics->EndFrame();
    }
    // Frames are presented without waiting for the display: hold the loop
    // near 60 frames a second instead of spinning.
    SleepMs(16);
}
