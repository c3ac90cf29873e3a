#include "graphics/source/directx/camera.h"

#include <algorithm>

#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"

cCamera::cCamera() : m_frustum(cMatrix::Identity()), m_secondFrustum(cMatrix::Identity()) {}

cCamera::~cCamera()
{
    if (cDirectGraphics* graphics = cDirectGraphics::GetInstancePointer()) {
        if (cDirectGraphics::IsCreated() && graphics->GetCurrentCamera() == this)
            graphics->SetCurrentCamera(nullptr);
    }
}

void cCamera::CopyFrom(const cCamera& other)
{
    if (&other == this)
        return;
    m_projection = other.m_projection;
    m_view = other.m_view;
    m_placement = other.m_placement;
    m_viewProjection = other.m_viewProjection;
    m_inverseViewProjection = other.m_inverseViewProjection;
    m_clipBox = other.m_clipBox;
    m_scissor = other.m_scissor;
    m_clip = other.m_clip;
    m_frustum = other.m_frustum;
    m_secondFrustum = other.m_secondFrustum;
}

void cCamera::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    m_projection = MatrixPerspectiveFovLH(fovY, aspect, zNear, zFar);
    SetView(m_view);
}

void cCamera::SetOrtho(float width, float height, float zNear, float zFar)
{
    m_projection = MatrixOrthoLH(width, height, zNear, zFar);
    SetView(m_view);
}

void cCamera::SetOrthoOffCenter(float x, float y, float width, float height, float zNear, float zFar)
{
    m_projection = MatrixOrthoOffCenterLH(x, x + width, y, y + height, zNear, zFar);
    SetView(m_view);
}

void cCamera::SetWorldTransform(const cMatrix& placement)
{
    m_placement = placement;
    MatrixInverse(placement, &m_view);
    Refresh();
}

void cCamera::SetView(const cMatrix& view)
{
    m_view = view;
    MatrixInverse(view, &m_placement);
    Refresh();
}

void cCamera::Refresh()
{
    m_viewProjection = m_view * m_projection;
    MatrixInverse(m_viewProjection, &m_inverseViewProjection);
    m_frustum.SetFromMatrix(m_viewProjection);
    SetClipBox(m_clip, m_clipBox);
}

void cCamera::SetClipBox(bool enabled, const cBoundingBox& box)
{
    m_clip = enabled;
    m_clipBox = box;
    if (!enabled)
        return;
    const cMatrix m = m_view * m_projection;
    auto screen = [&](const cVector3& corner, float* u, float* v) {
        const cVector4 p = Vec4Transform(cVector4(corner, 1.0f), m);
        *u = (p.x / p.w) * 0.5f + 0.5f;
        *v = 0.5f - (p.y / p.w) * 0.5f;
    };
    float u0, v0, u1, v1;
    screen(box.min, &u0, &v0);
    screen(box.max, &u1, &v1);
    const platform::Viewport& vp = cDirectGraphics::Globals().viewport;
    const float x = float(vp.x), y = float(vp.y), w = float(vp.width), h = float(vp.height);
    m_scissor.min = cVector3(x + w * std::min(u0, u1), y + h * std::min(v0, v1), 0.0f);
    m_scissor.max = cVector3(x + w * std::max(u0, u1), y + h * std::max(v0, v1), 0.0f);
}

cRay cCamera::Unproject(const cVector3& point) const
{
    return UnprojectInViewport(point, cDirectGraphics::Globals().viewport);
}

cRay cCamera::UnprojectInViewport(const cVector3& point, const platform::Viewport& viewport) const
{
    const cVector3 nearPoint = Vec3Unproject(point, viewport, m_projection, m_view, cMatrix::Identity());
    const cVector3 farPoint =
        Vec3Unproject(cVector3(point.x, point.y, 1.0f), viewport, m_projection, m_view, cMatrix::Identity());
    return {nearPoint, farPoint - nearPoint};
}

void cCamera::Apply()
{
    cGraphicsGlobals& g = cDirectGraphics::Globals();
    g.view = m_view;
    g.projection = m_projection;
    g.viewProjection = m_viewProjection;
    g.worldViewProjection = g.world * m_viewProjection;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetTransform(platform::TransformState::kView, m_view);
        device->SetTransform(platform::TransformState::kProjection, m_projection);
    }
    graphics->SetScissor(m_clip, m_scissor);
    graphics->SetCurrentCamera(this);
}

void cCamera::ApplyWithPreView()
{
    cGraphicsGlobals& g = cDirectGraphics::Globals();
    g.view = g.preView * m_view;
    g.projection = m_projection;
    g.viewProjection = g.preView * m_viewProjection;
    g.worldViewProjection = g.world * g.viewProjection;
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        device->SetTransform(platform::TransformState::kView, m_view);
        device->SetTransform(platform::TransformState::kProjection, m_projection);
    }
    cDirectGraphics::GetInstance()->SetCurrentCamera(this);
}

void cCamera::UpdateSecondFrustum()
{
    m_secondFrustum.SetFromMatrix(cDirectGraphics::Globals().preView * m_viewProjection);
}
