/*
 * Checks the scene's camera objects: the view and projection they hold, where they land among
 * their siblings, which camera a collected entry carries and the mouse ray they publish. Most
 * tests build or load a small subtree, run one step on it and read back the child list, the render
 * list or the ray. Collection passes the current context by address, so a camera met early in the
 * child list affects what is collected after it. The ray test also changes the viewport and
 * current camera of the shared graphics service, and puts both back.
 */
#include "game_scene/source/camera_object.h"
#include "game_scene/source/scene_description.h"
#include "graphics/source/directx/direct_graphics.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

cSceneDescription CameraRecord(const char* type, const char* name)
{
    cSceneDescription d;
    d.type = cNameId(type);
    d.name = cNameId(name);
    return d;
}

// The flag gets a bare object into the render list, so a test can see which context it was
// collected with. The object is left to its parent; nothing here deletes it.
cSceneObject* AlwaysCollected(const char* name, cSceneObject* parent)
{
    auto* object = new cSceneObject(cNameId(name), parent);
    object->SetFlags(cSceneObject::kAlwaysCollect, true, false);
    return object;
}

} // namespace

TEST_F(SceneTest, MainCameraIsTheRootsFirstChildWithAnOrthographicView)
{
    cCameraObject* camera = mScene->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(mRoot->GetChildList().GetChild(0), camera);
    EXPECT_EQ(camera->GetName(), cNameId("camera"));
    EXPECT_EQ(camera->GetType(), GetCameraTypeKey());
    // The eye sits at z -1800: a point at z 0 lies between near and far.
    const cMatrix& view = camera->GetCamera().GetView();
    // Element (3, 2) is the z translation of the view: bringing an eye at -1800 to the origin adds
    // 1800 to z.
    EXPECT_NEAR(view(3, 2), 1800.0f, 1e-3f);
    EXPECT_NE(camera->GetCamera().GetProjection(), cMatrix::Identity());
}

TEST_F(SceneTest, NewCameraObjectHasTheDefaultPerspective)
{
    cCameraObject camera(cNameId("c"), nullptr);
    cCamera reference;
    reference.SetPerspective(1.5707964f, 4.0f / 3.0f, 1.0f, 1000.0f);
    // Taken by value, so the projection from before the fov change is still there to compare with.
    const cMatrix p = camera.GetCamera().GetProjection();
    EXPECT_NE(p, cMatrix::Identity());
    EXPECT_NEAR(p(1, 1), reference.GetProjection()(1, 1), 1e-5f);
    EXPECT_NEAR(p(2, 2), reference.GetProjection()(2, 2), 1e-5f);

    // Writing the property marks the projection dirty and Update clears the mark. A narrower angle
    // magnifies, so (1, 1), the cotangent of half the angle, grows from 1 to about 3.9.
    camera.GetProperties().SetString("fov", "0.5");
    EXPECT_TRUE(camera.IsProjectionDirty());
    camera.Update(0.0f);
    EXPECT_FALSE(camera.IsProjectionDirty());
    EXPECT_GT(camera.GetCamera().GetProjection()(1, 1), p(1, 1));
}

TEST_F(SceneTest, CameraObjectsMoveToTheFrontWhenTheyLoad)
{
    auto* holder = new cSceneObject(cNameId("holder"), mRoot);
    cSceneDescription d;
    d.children = {CameraRecord("object", "first"), CameraRecord("camera", "cam_a"), CameraRecord("object", "middle"),
                  CameraRecord("camera", "cam_b"), CameraRecord("object", "last")};
    // Each camera goes to the front when its turn comes, so the later one ends up first: cam_a
    // leads after the second record, cam_b after the fourth.
    holder->ApplyDescription(d);
    const auto& children = holder->GetChildList().GetChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[0]->GetName(), cNameId("cam_b"));
    EXPECT_EQ(children[1]->GetName(), cNameId("cam_a"));

    // Everything after the second camera in the pass draws with it.
    auto* camB = static_cast<cCameraObject*>(children[0]);
    auto* camA = static_cast<cCameraObject*>(children[1]);
    AlwaysCollected("in_a", camA);
    AlwaysCollected("after", holder);
    AlwaysCollected("before_any", holder);
    // Moved ahead of both cameras, so it is collected while the context still has none.
    holder->GetChildList().MoveChild(holder->FindChild("before_any"), true);
    cRenderList list;
    cRenderContext start;
    const cRenderContext* context = &start;
    // The walk meets before_any with no camera, then cam_b, then cam_a, which replaces cam_b's
    // camera before in_a and after are collected. The three plain objects of the description do
    // not carry the flag and give no entry.
    holder->Collect(list, &context);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].object->GetName(), cNameId("before_any"));
    EXPECT_EQ(list[0].context->camera, nullptr);
    EXPECT_EQ(list[1].object->GetName(), cNameId("in_a"));
    EXPECT_EQ(list[1].context->camera, &camA->GetCamera());
    EXPECT_EQ(list[2].context->camera, &camA->GetCamera());
    (void)camB;
}

TEST_F(SceneTest, CameraLoadedOnALoaderThreadRefreshesOnlyItsOwnSubtree)
{
    // A live object whose matrix changed but whose world was not refreshed.
    auto* live = new cSceneObject(cNameId("live"), mRoot);
    // Settles the world matrix first, so the translation set next is a pending change that a
    // refresh would bring to light.
    live->UpdateWorldState(true, true);
    cMatrix moved;
    moved.Translation({50, 0, 0});
    live->GetTransform().SetLocalMatrix(moved);

    cSceneDescription d;
    cSceneDescription camera = CameraRecord("camera", "loader_cam");
    camera.matrix.Translation({0, 0, -5});
    d.children = {CameraRecord("object", "part"), camera};
    cSceneObject* built = nullptr;
    std::thread loader([&] {
        // Built without a parent, so the subtree stays apart from the live scene until the main
        // thread attaches it.
        built = new cSceneObject(cNameId("window"), nullptr);
        built->ApplyDescription(d);
    });
    loader.join();
    // A refresh of the whole scene would have moved this to (50, 0, 0). The loaded camera, in
    // contrast, has its world matrix ready before the scene's next Update.
    EXPECT_EQ(live->GetTransform().GetWorldMatrix().GetTranslation(), cVector3(0, 0, 0));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetChildList().GetChild(0)->GetName(), cNameId("loader_cam"));
    EXPECT_EQ(built->FindChild("loader_cam")->GetTransform().GetWorldMatrix().GetTranslation(), cVector3(0, 0, -5));
    mScene->QueueSetParent(built, mRoot, cFunctorRef());
    mScene->Update(0.0f);
    EXPECT_EQ(built->GetParent(), mRoot);
}

TEST_F(SceneTest, CameraPublishesTheMouseRay)
{
    cCameraObject* camera = mScene->GetCamera();
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    const platform::Viewport saved = graphics->GetViewport();
    // Without a viewport the ray is one that hits nothing.
    graphics->SetViewport(platform::Viewport());
    camera->BeforeInput();
    EXPECT_EQ(mScene->GetMouseRay().direction, MakeMissingRay().direction);

    graphics->SetViewport({0, 0, 1024, 768, 0, 1});
    // A ray that no camera would give here, so the checks below show that BeforeInput replaced it.
    mScene->SetMouseRay(cRay{{1, 2, 3}, {4, 5, 6}});
    camera->BeforeInput();
    const cRay expected = camera->GetCamera().Unproject(cVector3(0, 0, 0));
    // The same ray through the device's current camera; without one the
    // given ray stays as it was.
    cCamera* current = graphics->GetCurrentCamera();
    cRay ray{{1, 2, 3}, {4, 5, 6}};
    graphics->SetCurrentCamera(nullptr);
    EXPECT_EQ(GetCurrentMouseRay(ray).origin, cVector3(1, 2, 3));
    graphics->SetCurrentCamera(&camera->GetCamera());
    // The call returns the very ray it was given, filled in place, which is why the local can be
    // checked after the old camera is put back.
    EXPECT_EQ(&GetCurrentMouseRay(ray), &ray);
    graphics->SetCurrentCamera(current);
    EXPECT_EQ(ray.origin, expected.origin);
    EXPECT_EQ(ray.direction, expected.direction);
    graphics->SetViewport(saved);
    EXPECT_EQ(mScene->GetMouseRay().origin, expected.origin);
    EXPECT_EQ(mScene->GetMouseRay().direction, expected.direction);
    EXPECT_NEAR(expected.origin.x, 0.5f, 1e-3f); // the top-left pixel's corner
}

TEST_F(SceneTest, RenderDrawsWithTheCameraOfEachEntry)
{
    auto* drawn = AlwaysCollected("drawn", mScene->GetCamera());
    mScene->Render();
    ASSERT_FALSE(mScene->GetRenderList().empty());
    EXPECT_EQ(mScene->GetRenderList().back().object, drawn);
    // The device keeps the camera of the last entry after Render returns, so it can be checked
    // here.
    EXPECT_EQ(cDirectGraphics::GetInstance()->GetCurrentCamera(), &mScene->GetCamera()->GetCamera());
}
