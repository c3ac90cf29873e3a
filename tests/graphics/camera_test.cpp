// Cameras: matrices, unprojection, the clip-box scissor and Apply.

#include "tests/graphics/graphics_test_support.h"

#include <cmath>
#include <numbers>

#include "graphics/source/directx/camera.h"

namespace {

using CameraTest = HeadlessGraphicsTest;

void ExpectVectorNear(const cVector3& a, const cVector3& b, float eps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The scene's own camera: pixels, y up, looking from z -1800.
void SceneCamera(cCamera& camera, float width, float height)
{
    camera.SetOrthoOffCenter(0.5f, -0.5f, width, height, 1.0f, 2000.0f);
    camera.SetWorldTransform(cMatrix().LookAt({0, 0, -1800}, {0, 0, 0}));
}

} // namespace

TEST_F(CameraTest, MatricesFollowProjectionAndPlacement)
{
    ASSERT_TRUE(StartWindow());
    cCamera camera;
    SceneCamera(camera, 1024, 768);
    EXPECT_EQ(camera.GetPlacement(), MatrixTranslation(0, 0, -1800));
    EXPECT_EQ(camera.GetView(), MatrixTranslation(0, 0, 1800));
    EXPECT_EQ(camera.GetViewProjection(), camera.GetView() * camera.GetProjection());
    ExpectVectorNear(Vec3TransformCoord(Vec3TransformCoord({10, 20, 5}, camera.GetViewProjection()),
                                        camera.GetInverseViewProjection()),
                     {10, 20, 5}, 1e-3f);
    // A point on screen lies inside the frustum; one beyond the far plane not.
    EXPECT_TRUE(camera.GetFrustum().IntersectsBox(cBoundingBox(cVector3(100, 100, 0), cVector3(110, 110, 1))));
    EXPECT_FALSE(camera.GetFrustum().IntersectsBox(cBoundingBox(cVector3(100, 100, 300), cVector3(110, 110, 400))));
    EXPECT_FALSE(camera.GetFrustum().IntersectsBox(cBoundingBox(cVector3(-50, 100, 0), cVector3(-10, 110, 1))));

    // Setting the view gives the placement as its inverse.
    camera.SetView(MatrixTranslation(1, 2, 3));
    EXPECT_EQ(camera.GetPlacement(), MatrixTranslation(-1, -2, -3));
}

TEST_F(CameraTest, UnprojectRoundTrip)
{
    ASSERT_TRUE(StartWindow(800, 600));
    cCamera camera;
    camera.SetPerspective(std::numbers::pi_v<float> / 3, 800.0f / 600.0f, 1.0f, 100.0f);
    camera.SetWorldTransform(cMatrix().LookAt({0, 0, -10}, {0, 0, 0}));
    const platform::Viewport& viewport = cDirectGraphics::Globals().viewport;
    ASSERT_EQ(viewport.width, 800u);

    for (const cVector3 screen :
         {cVector3(400, 300, 0), cVector3(10, 590, 0), cVector3(799, 0, 0), cVector3(200, 100, 0.5f)}) {
        const cRay ray = camera.Unproject(screen);
        // The origin projects back onto the point, at its depth.
        ExpectVectorNear(
            Vec3Project(ray.origin, viewport, camera.GetProjection(), camera.GetView(), cMatrix::Identity()), screen,
            1e-2f);
        ExpectVectorNear(
            Vec3Project(ray.GetEnd(), viewport, camera.GetProjection(), camera.GetView(), cMatrix::Identity()),
            {screen.x, screen.y, 1.0f}, 1e-2f);
        if (screen.z == 0) {
            // Near plane at view z 1, far plane at view z 100.
            EXPECT_NEAR(Vec3TransformCoord(ray.origin, camera.GetView()).z, 1.0f, 1e-3f);
            EXPECT_NEAR(Vec3TransformCoord(ray.GetEnd(), camera.GetView()).z, 100.0f, 1e-2f);
        }
    }
    const cRay centre = camera.Unproject({400, 300, 0});
    ExpectVectorNear(centre.origin, {0, 0, -9}, 1e-3f);
    ExpectVectorNear(Vec3Normalized(centre.direction), {0, 0, 1}, 1e-5f);

    // A given viewport is used as it is.
    const cRay shifted = camera.UnprojectInViewport({500, 300, 0}, {100, 0, 800, 600, 0, 1});
    ExpectVectorNear(shifted.origin, centre.origin, 1e-3f);
}

TEST_F(CameraTest, ClipBoxBecomesTheScissorRectangle)
{
    ASSERT_TRUE(StartWindow());
    cCamera camera;
    camera.SetOrthoOffCenter(0, 0, 1024, 768, 1, 2000);
    camera.SetWorldTransform(MatrixTranslation(0, 0, -1800));

    // The whole visible area: the viewport rectangle.
    camera.SetClipBox(true, cBoundingBox(cVector3(0, 0, 0), cVector3(1024, 768, 0)));
    EXPECT_EQ(camera.GetScissorRect(), cBoundingBox(cVector3(0, 0, 0), cVector3(1024, 768, 0)));

    // y grows upward in the world and downward on screen; mirrored corners
    // still give left <= right and top <= bottom.
    cBoundingBox mirrored;
    mirrored.min = cVector3(512, 384, 0);
    mirrored.max = cVector3(256, 192, 0);
    camera.SetClipBox(true, mirrored);
    EXPECT_EQ(camera.GetScissorRect(), cBoundingBox(cVector3(256, 384, 0), cVector3(512, 576, 0)));

    // Disabled: the rectangle keeps its last value, and follows the
    // matrices again once enabled.
    const cBoundingBox kept = camera.GetScissorRect();
    camera.SetClipBox(false, cBoundingBox(cVector3(0, 0, 0), cVector3(10, 10, 0)));
    EXPECT_EQ(camera.GetScissorRect(), kept);
    camera.SetClipBox(true, cBoundingBox(cVector3(0, 0, 0), cVector3(100, 100, 0)));
    camera.SetWorldTransform(MatrixTranslation(-100, 0, -1800));
    EXPECT_EQ(camera.GetScissorRect(), cBoundingBox(cVector3(100, 668, 0), cVector3(200, 768, 0)));

    // The letterbox viewport offsets the rectangle.
    cDirectGraphics::Globals().viewport = {240, 0, 1440, 1080, 0, 1};
    camera.SetWorldTransform(MatrixTranslation(0, 0, -1800));
    camera.SetClipBox(true, cBoundingBox(cVector3(0, 0, 0), cVector3(1024, 768, 0)));
    EXPECT_EQ(camera.GetScissorRect(), cBoundingBox(cVector3(240, 0, 0), cVector3(1680, 1080, 0)));
}

TEST_F(CameraTest, ApplyPublishesTheCamera)
{
    ASSERT_TRUE(StartWindow());
    cCamera camera;
    SceneCamera(camera, 1024, 768);
    camera.SetClipBox(true, cBoundingBox(cVector3(100, 100, 0), cVector3(200, 300, 0)));
    Graphics()->SetWorldMatrix(MatrixTranslation(5, 0, 0));
    camera.Apply();

    const cGraphicsGlobals& g = cDirectGraphics::Globals();
    EXPECT_EQ(g.view, camera.GetView());
    EXPECT_EQ(g.projection, camera.GetProjection());
    EXPECT_EQ(g.worldViewProjection, MatrixTranslation(5, 0, 0) * camera.GetViewProjection());
    EXPECT_EQ(Graphics()->GetCurrentCamera(), &camera);
    platform::Matrix view;
    Device().GetTransform(platform::TransformState::kView, &view);
    EXPECT_EQ(cMatrix(view), camera.GetView());
    uint32_t scissor = 0;
    Device().GetRenderState(platform::RenderState::kScissorTestEnable, &scissor);
    EXPECT_EQ(scissor, 1u);
    platform::Rect rect;
    Device().GetScissorRect(&rect);
    // The scene camera's half-pixel shift puts the edges at .5: truncated.
    EXPECT_EQ(rect, (platform::Rect{99, 467, 199, 667}));

    // Clip flag off: the scissor test goes off, the rectangle stays stored.
    const cBoundingBox kept = camera.GetScissorRect();
    camera.SetClipBox(false, camera.GetClipBox());
    camera.Apply();
    Device().GetRenderState(platform::RenderState::kScissorTestEnable, &scissor);
    EXPECT_EQ(scissor, 0u);
    EXPECT_EQ(camera.GetScissorRect(), kept);

    {
        cCamera other;
        other.Apply();
        EXPECT_EQ(Graphics()->GetCurrentCamera(), &other);
    }
    EXPECT_EQ(Graphics()->GetCurrentCamera(), nullptr);
    Graphics()->SetWorldMatrix(cMatrix::Identity());
}
