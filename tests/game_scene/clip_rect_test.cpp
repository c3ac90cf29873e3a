// The clip rectangle's camera and scissor, and econtrol under low quality.
#include "game_scene/source/clip_rect.h"
#include "game_scene/source/econtrol.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_backend.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/headless_gpu.h"

#include "scene_test_util.h"

#include <gtest/gtest.h>

namespace {

cSceneObject* ClipCollected(const char* name, cSceneObject* parent)
{
    auto* object = new cSceneObject(cNameId(name), parent);
    object->SetFlags(cSceneObject::kAlwaysCollect, true, false);
    return object;
}

} // namespace

TEST_F(SceneTest, ClipRectClipsItsSubtreeOnly)
{
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    const platform::Viewport saved = graphics->GetViewport();
    graphics->SetViewport({0, 0, 1024, 768, 0, 1});

    auto* holder = new cSceneObject(cNameId("holder"), mRoot);
    // Made through the scene's factory for the type name, so the registration is tested along with
    // the class. The type key check that follows confirms what the cast assumes.
    auto* clip = static_cast<cClipRect*>(mScene->FindFactory(cNameId("clip_rect"))(cNameId("clip"), holder));
    ASSERT_EQ(clip->GetType(), GetClipRectTypeKey());
    ClipCollected("inside", clip);
    ClipCollected("beside", holder);
    cBoundingBox box;
    box.min = cVector3(100, 200, 0);
    box.max = cVector3(300, 250, 0);
    clip->GetCollision().SetLocalBox(box);
    holder->UpdateWorldState(true, true);
    // Marks the world box as out of date, so that collecting works from the local box set above.
    clip->GetTransform().MarkDirty(cTransformNode::kWorldBoxDirty);

    cRenderList list;
    cRenderContext start;
    // The clip's own camera is expected to share this one's projection and yet be a separate
    // object that alone clips.
    start.camera = &mScene->GetCamera()->GetCamera();
    const cRenderContext* context = &start;
    holder->Collect(list, &context);
    // A camera object would have replaced the pointer for its later siblings. A clip rectangle
    // must not, or beside would be clipped as well.
    EXPECT_EQ(context, &start) << "the caller's context is untouched";
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].object->GetName(), cNameId("inside"));
    EXPECT_EQ(list[0].context->camera, &clip->GetCamera());
    EXPECT_EQ(list[1].object->GetName(), cNameId("beside"));
    // The same context object, not just an equal one: entries hold pointers, so start has to
    // outlive the list.
    EXPECT_EQ(list[1].context, &start);

    // The scissor is the box on screen: the main camera maps world x to
    // pixels and world y upwards from the bottom row.
    const cCamera& camera = clip->GetCamera();
    EXPECT_TRUE(camera.IsClipping());
    EXPECT_FALSE(mScene->GetCamera()->GetCamera().IsClipping());
    const cBoundingBox& scissor = camera.GetScissorRect();
    EXPECT_NEAR(scissor.min.x, 100.0f, 1.0f);
    EXPECT_NEAR(scissor.max.x, 300.0f, 1.0f);
    // World y grows upwards and screen y downwards, so the box's edges swap: its top at 250 gives
    // the scissor's min, 518, and its bottom at 200 gives the max, 568.
    EXPECT_NEAR(scissor.min.y, 768.0f - 250.0f, 1.0f);
    EXPECT_NEAR(scissor.max.y, 768.0f - 200.0f, 1.0f);
    EXPECT_EQ(camera.GetProjection(), mScene->GetCamera()->GetCamera().GetProjection());

    graphics->SetViewport(saved);

    // A model item that does not exist leaves the box.
    clip->GetProperties().SetString("model", "no_such_model.item");
    EXPECT_EQ(clip->GetCollision().GetLocalBox().max, box.max);
    // Resource references read back as (-1, -1) without a getter.
    cQualifiedName read(cNameId("x"), cNameId("y"));
    // The name starts as (x, y), so finding a default name afterwards shows that GetNative wrote
    // to it.
    clip->GetProperties()["model"]->GetNative(&read);
    EXPECT_EQ(read, cQualifiedName());
}

TEST_F(SceneTest, EControlStopsUpdatingAndDrawingUnderLowQuality)
{
    auto* control = static_cast<cEControl*>(mScene->FindFactory(cNameId("econtrol"))(cNameId("fx"), mRoot));
    // GetType answers as a plain object while GetTypeKey names the econtrol, so the two calls are
    // not interchangeable.
    EXPECT_EQ(control->GetType(), GetObjectTypeKey());
    EXPECT_EQ(control->GetTypeKey(), GetEControlTypeKey());
    // The probe notes its calls in the journal, so an empty journal shows that Update did not get
    // past the control to its child.
    auto* probe = new cProbeObject("probe", control, &mJournal);
    probe->SetFlags(cSceneObject::kAlwaysCollect, true, false);

    // Each call starts with a fresh list, so counts do not add up. The size is returned and not
    // the list, whose entries may point to the context that ends with the call.
    auto collected = [&] {
        cRenderList list;
        cRenderContext start;
        const cRenderContext* context = &start;
        control->Collect(list, &context);
        return list.size();
    };
    SetLowQuality(true);
    control->Update(0.1f);
    EXPECT_EQ(collected(), 0u);
    EXPECT_TRUE(mJournal.empty());
    control->DispatchInput(true);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"probe:before", "probe:input"})) << "input still reaches it";

    // Updating and drawing resume without a change to the control itself. The journal is cleared
    // so that the input calls above do not mix with the update.
    SetLowQuality(false);
    mJournal.clear();
    control->Update(0.1f);
    EXPECT_EQ(collected(), 1u);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"probe:update"}));
}

TEST_F(SceneTest, ClipRectScissorReachesTheDeviceForItsSubtreeOnly)
{
    platform::HeadlessGpuSystem* system = nullptr;
    // The factory hands the system over and keeps a raw pointer through which the test reads the
    // recorded calls. The lambda refers to a local of this test, so it must not stay installed
    // after the end.
    cDirectGraphics::SetGpuSystemFactory([&system] {
        auto made = std::make_unique<platform::HeadlessGpuSystem>();
        system = made.get();
        return made;
    });
    cDisplayMode design;
    design.width = 1024;
    design.height = 768;
    cDirectGraphics* graphics = cDirectGraphics::GetInstance();
    ASSERT_TRUE(graphics->Initialize(design, {0, 0, 1024, 768}, 0, 0));
    mScene->SetupCamera();

    auto* clip = new cClipRect(cNameId("clip"), mScene->GetCamera());
    ClipCollected("inside", clip);
    ClipCollected("beside", mScene->GetCamera())->SetSort(1, false); // drawn after
    cBoundingBox box;
    box.min = cVector3(100, 200, 0);
    box.max = cVector3(300, 250, 0);
    clip->GetCollision().SetLocalBox(box);
    clip->UpdateWorldState(true, true);
    clip->GetTransform().MarkDirty(cTransformNode::kWorldBoxDirty);

    ASSERT_TRUE(platform::Succeeded(graphics->BeginFrame()));
    // Drops what set-up and BeginFrame recorded, so the log holds the calls made by Render.
    system->log().Clear();
    mScene->Render();
    std::vector<uint32_t> scissorTest;
    // Gathers each value written to the scissor state, in call order. The exact comparison below
    // also fails on a repeated write, such as 1, 1, 0.
    for (const platform::GpuCall& call : system->log().calls)
        if (call.kind == platform::GpuCallKind::kSetRenderState &&
            call.index == uint32_t(platform::RenderState::kScissorTestEnable))
            scissorTest.push_back(call.value);
    platform::Rect rect{};
    // The rectangle survives the switching off of the scissor test, so it can still be read after
    // Render.
    cDirectGraphics::GetDevice()->GetScissorRect(&rect);
    graphics->EndFrame();

    EXPECT_EQ(scissorTest, (std::vector<uint32_t>{1, 0})) << "on for the inside object, off again beside it";
    // One pixel of tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(rect.left, 100, 1);
    EXPECT_NEAR(rect.right, 300, 1);
    EXPECT_NEAR(rect.top, 768 - 250, 1);
    EXPECT_NEAR(rect.bottom, 768 - 200, 1);

    // The clip is deleted while its parent camera and the device still exist; the device goes
    // next, and then the factory with its reference to the local pointer.
    delete clip;
    graphics->Shutdown();
    cDirectGraphics::SetGpuSystemFactory(nullptr);
    mScene->SetupCamera();
}
