// Frame-sheet, vertex-key and bone players.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphics/source/directx/direct_graphics_vertex_buffer.h"
#include "graphics/source/directx/gscene_animation.h"
#include "graphics/source/directx/gscene_bone_animation.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "platform/gpu/gpu_device.h"
#include "tests/graphics/model/gscene_fixtures.h"
#include "tests/graphics/model/model_test_support.h"

namespace {

using GSceneAnimation = ModelTest;

cQualifiedName Name(const char* model, const char* item)
{
    return {cNameId(model), cNameId(item)};
}

// A frame sheet of 8 frames in the given columns with the clip 0-7 over 1 s.
std::string Sheet(uint32_t frames, uint32_t columns)
{
    return "<gscene><item name=\"cells\"><quad/><framesheet ustep=\"0.25\" vstep=\"0.5\" frames=\"" +
           std::to_string(frames) + "\" columns=\"" + std::to_string(columns) +
           "\"/><clip name=\"run\" start=\"0\" end=\"7\" duration=\"1\"/></item></gscene>";
}

TEST_F(GSceneAnimation, FrameSheetStepsThroughItsCells)
{
    AddModel("sheet4", Sheet(8, 4));
    AddModel("sheet0", Sheet(8, 0));
    AddModel("empty_sheet", Sheet(0, 4));
    struct Case {
        const char* model;
        float seconds;
        uint32_t frame;
        float u, v;
    } cases[] = {
        {"sheet4", 0.5f, 4, 0.0f, 0.5f},  // frame 4: column 0 of row 1
        {"sheet4", 0.25f, 2, 0.5f, 0.0f}, // floor(1.75 + 0.5)
        {"sheet4", 3.0f, 7, 0.75f, 0.5f}, // held at the end
        {"sheet0", 0.5f, 4, 0.0f, 2.0f},  // no columns count as one
    };
    for (const Case& c : cases) {
        cGSceneItemRef ref;
        ASSERT_NE(ref.SetByName(Name(c.model, "cells")), nullptr);
        auto* sheet = dynamic_cast<cGSceneFrameAnimation*>(ref.GetAnimation());
        ASSERT_NE(sheet, nullptr);
        sheet->Play(cNameId("run"));
        EXPECT_TRUE(sheet->TestFlags(cGSceneAnimation::kPlaying));
        sheet->Update(c.seconds);
        EXPECT_EQ(sheet->GetFrame(), c.frame) << c.model << " " << c.seconds;
        EXPECT_FLOAT_EQ(ref.GetSubsets()[0].offsetU, c.u) << c.model << " " << c.seconds;
        EXPECT_FLOAT_EQ(ref.GetSubsets()[0].offsetV, c.v) << c.model << " " << c.seconds;
    }
    // Past the end a clip that does not loop stops; a looping one wraps.
    cGSceneItemRef ref;
    ref.SetByName(Name("sheet4", "cells"));
    cGSceneAnimation* player = ref.GetAnimation();
    player->Play(cNameId("run"));
    player->Update(1.5f);
    EXPECT_FALSE(player->TestFlags(cGSceneAnimation::kPlaying));
    player->SetLoop(cNameId("run"), true);
    player->Play(cNameId("run"));
    player->Update(1.5f);
    EXPECT_TRUE(player->TestFlags(cGSceneAnimation::kPlaying));
    EXPECT_FLOAT_EQ(player->GetTime(), 0.5f);
    // A clip the item lacks leaves the player as it was.
    player->Play(cNameId("walk"));
    EXPECT_EQ(player->GetClip(), cNameId("run"));

    // No frames: nothing is drawn, and nothing fails.
    cGSceneItemRef empty;
    ASSERT_NE(empty.SetByName(Name("empty_sheet", "cells")), nullptr);
    empty.GetAnimation()->Play(cNameId("run"));
    empty.GetAnimation()->Update(0.5f);
    Frame([&] { empty.Draw({1, 1, 1, 1}); });
    EXPECT_TRUE(Log().draws.empty());
}

TEST_F(GSceneAnimation, ZeroDurationsGiveNoDivisionByZero)
{
    AddModel("anim", kAnimatedXml);
    struct Case {
        const char* item;
        const char* clip;
    } cases[] = {{"sheet", "run"}, {"wave", "flow"}};
    for (const Case& c : cases) {
        cGSceneItemRef ref;
        ASSERT_NE(ref.SetByName(Name("anim", c.item)), nullptr);
        cGSceneAnimation* player = ref.GetAnimation();
        player->SetDuration(cNameId(c.clip), 0.0f);
        player->SetLoop(cNameId(c.clip), true);
        player->Play(cNameId(c.clip));
        EXPECT_EQ(player->GetDuration(), 0.0f);
        player->Update(0.3f);
        EXPECT_EQ(player->GetTime(), 0.0f) << c.item;
        player->SetFlags(cGSceneAnimation::kReverse, true);
        player->Update(0.3f);
        EXPECT_EQ(player->GetTime(), 0.0f) << c.item;
        player->SetTime(5.0f);
        EXPECT_FALSE(std::isnan(player->GetTime())) << c.item;
        EXPECT_FALSE(std::isnan(ref.GetSubsets()[0].offsetU)) << c.item;
    }
}

// u of a vertex of the item's own copy (format 0x102: u at byte 12).
float UOf(cGSceneItemRef& ref, uint32_t vertex)
{
    const uint8_t* v = static_cast<const uint8_t*>(ref.LockVertices());
    float u = -1;
    if (v)
        std::memcpy(&u, v + vertex * ref.GetVertexSource()->GetStride() + 12, 4);
    ref.UnlockVertices();
    return u;
}

TEST_F(GSceneAnimation, VertexKeysBlendBetweenKeys)
{
    AddModel("anim", kAnimatedXml);
    cGSceneItemRef wave;
    ASSERT_NE(wave.SetByName(Name("anim", "wave")), nullptr);
    cGSceneAnimation* player = wave.GetAnimation();
    const cNameId flow("flow"), step("step");
    // Keys at 0 and 1 s; "flow" plays them over 2 s; u of vertex 0 goes
    // from 0 to 0.5.
    player->Play(flow);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.0f);
    player->Update(1.0f);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.25f);
    EXPECT_FLOAT_EQ(UOf(wave, 2), 1.25f);
    player->Update(1.5f);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.5f);
    EXPECT_FALSE(player->TestFlags(cGSceneAnimation::kPlaying));

    // A looping clip played again while it plays goes on; a stopped one
    // starts over.
    player->SetLoop(flow, true);
    player->Play(flow);
    EXPECT_EQ(player->GetTime(), 0.0f);
    player->Update(0.5f);
    player->Play(flow);
    EXPECT_FLOAT_EQ(player->GetTime(), 0.5f);
    player->Update(2.0f); // wraps
    EXPECT_FLOAT_EQ(player->GetTime(), 0.5f);
    EXPECT_TRUE(player->TestFlags(cGSceneAnimation::kPlaying));
    player->Stop();
    player->Play(flow);
    EXPECT_EQ(player->GetTime(), 0.0f);

    // Reverse starts from the end, also for a clip with a loop override.
    player->Stop();
    player->SetFlags(cGSceneAnimation::kReverse, true);
    player->Play(flow);
    EXPECT_FLOAT_EQ(player->GetTime(), 2.0f);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.5f);
    player->Update(0.5f);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.375f);
    player->SetFlags(cGSceneAnimation::kReverse, false);

    // Snapping keys: the nearer key's values.
    player->Play(step);
    player->Update(0.8f);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.0f);
    player->Update(0.4f);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.5f);

    // The shared vertices never change.
    cGSceneItemRef other;
    other.SetByName(Name("anim", "wave"));
    EXPECT_FLOAT_EQ(UOf(other, 0), 0.0f);
}

TEST_F(GSceneAnimation, VertexKeysComeBackAfterADeviceReset)
{
    AddModel("anim", kAnimatedXml);
    cGSceneItemRef wave;
    ASSERT_NE(wave.SetByName(Name("anim", "wave")), nullptr);
    cGSceneAnimation* player = wave.GetAnimation();
    player->Play(cNameId("flow"));
    player->Update(1.0f);
    player->Pause();
    Device().ForceDeviceLost();
    Graphics()->OnAppActivate(true);
    cDirectGraphicsVertexBuffer* own = wave.GetOwnVertexCopy();
    ASSERT_TRUE(own->GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost);
    player->Update(0.0f); // paused, yet the copy is rebuilt
    EXPECT_FALSE(own->GetFlags() & cDirectGraphicsVertexBuffer::kContentsLost);
    EXPECT_FLOAT_EQ(UOf(wave, 0), 0.25f);
    const float* v = static_cast<const float*>(wave.LockVertices());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::vector<float>(v + 10, v + 13), (std::vector<float>{10, 10, 0})); // vertex 2's position
    wave.UnlockVertices();
}

void ExpectRow(const cMatrix& m, int row, float x, float y, float z)
{
    EXPECT_NEAR(m.m[row][0], x, 1e-5f) << "row " << row;
    EXPECT_NEAR(m.m[row][1], y, 1e-5f) << "row " << row;
    EXPECT_NEAR(m.m[row][2], z, 1e-5f) << "row " << row;
}

TEST_F(GSceneAnimation, BonesBlendTracksIntoSkinMatrices)
{
    AddModel("anim", kAnimatedXml);
    cGSceneItemRef arm;
    ASSERT_NE(arm.SetByName(Name("anim", "arm")), nullptr);
    auto* bones = dynamic_cast<cGSceneBoneAnimation*>(arm.GetAnimation());
    ASSERT_NE(bones, nullptr);
    ASSERT_EQ(bones->GetLayerMixer(), bones);
    ASSERT_EQ(bones->GetSkinMatrices().size(), 2u);
    ExpectRow(bones->GetSkinMatrices()[0], 0, 1, 0, 0);

    // "turn" rotates the root from 0 to 90 degrees about z over 1 s.
    const float h = std::sqrt(0.5f);
    bones->Play(cNameId("turn"));
    bones->Update(0.5f);
    EXPECT_TRUE(bones->TestFlags(cGSceneAnimation::kPlaying));
    EXPECT_TRUE(bones->IsLayerPlaying(0));
    const cMatrix& root = bones->GetSkinMatrices()[0];
    ExpectRow(root, 0, h, h, 0);
    ExpectRow(root, 1, -h, h, 0);
    // The tip hangs one unit along the root's x axis.
    ExpectRow(bones->GetSkinMatrices()[1], 3, h, h, 0);
    EXPECT_EQ(&bones->GetBoneMatrix(cNameId("tip")), &bones->GetSkinMatrices()[1]);
    EXPECT_EQ(bones->GetBoneMatrix(cNameId("nobody")), cMatrix::Identity());

    // Drawn without an effect: indexed vertex blending with the skin
    // matrices as the world palette, switched off again afterwards.
    Frame([&] { arm.Draw({1, 1, 1, 1}); });
    ASSERT_EQ(Log().draws.size(), 1u);
    EXPECT_EQ(Log().draws[0].values.rs(platform::RenderState::kIndexedVertexBlendEnable), 1u);
    EXPECT_EQ(cMatrix(Log().draws[0].world), root);
    uint32_t blending = 1;
    Device().GetRenderState(platform::RenderState::kIndexedVertexBlendEnable, &blending);
    EXPECT_EQ(blending, 0u);
    platform::Matrix world;
    Device().GetTransform(platform::WorldMatrix(0), &world);
    EXPECT_EQ(cMatrix(world), cDirectGraphics::Globals().world);

    // With fades of 0 the next clip on the layer takes over at once.
    bones->Play(cNameId("rest"));
    EXPECT_EQ(bones->GetActiveTrackCount(), 2u);
    EXPECT_EQ(bones->GetTrackState(cNameId("turn")), cGSceneBoneAnimation::kFadingOut);
    bones->Update(0.01f);
    EXPECT_EQ(bones->GetActiveTrackCount(), 1u);
    EXPECT_EQ(bones->GetTrackState(cNameId("turn")), cGSceneBoneAnimation::kStopped);
    EXPECT_EQ(bones->GetTrackState(cNameId("rest")), cGSceneBoneAnimation::kTrackPlaying);
    EXPECT_FLOAT_EQ(bones->GetTrackWeight(cNameId("rest")), 1.0f);
    ExpectRow(bones->GetSkinMatrices()[0], 0, 1, 0, 0);
    // Playing the active clip again changes nothing.
    bones->Play(cNameId("rest"));
    EXPECT_EQ(bones->GetActiveTrackCount(), 1u);
}

TEST_F(GSceneAnimation, BoneClipsWrapWhetherOrNotTheyLoop)
{
    AddModel("anim", kAnimatedXml);
    // 1.25 s into the 1 s "turn": a quarter of the way to 90 degrees.
    const float angle = 3.14159265f / 8;
    for (bool loop : {false, true}) {
        cGSceneItemRef arm;
        ASSERT_NE(arm.SetByName(Name("anim", "arm")), nullptr);
        auto* bones = dynamic_cast<cGSceneBoneAnimation*>(arm.GetAnimation());
        ASSERT_NE(bones, nullptr);
        bones->SetLoop(cNameId("turn"), loop);
        bones->Play(cNameId("turn"));
        bones->Update(0.75f);
        bones->Update(0.5f);
        EXPECT_EQ(bones->TestFlags(cGSceneAnimation::kLoop), loop);
        EXPECT_TRUE(bones->TestFlags(cGSceneAnimation::kPlaying)) << "loop " << loop;
        EXPECT_TRUE(bones->IsLayerPlaying(0)) << "loop " << loop;
        EXPECT_EQ(bones->GetTrackState(cNameId("turn")), cGSceneBoneAnimation::kTrackPlaying) << "loop " << loop;
        ExpectRow(bones->GetSkinMatrices()[0], 0, std::cos(angle), std::sin(angle), 0);

        // Only stopping the layer ends it; the last pose stays.
        bones->StopLayer(0);
        bones->Update(0.01f);
        EXPECT_EQ(bones->GetActiveTrackCount(), 0u);
        EXPECT_FALSE(bones->TestFlags(cGSceneAnimation::kPlaying));
        EXPECT_FALSE(bones->IsLayerPlaying(0));
        ExpectRow(bones->GetSkinMatrices()[0], 0, std::cos(angle), std::sin(angle), 0);
    }
}

TEST_F(GSceneAnimation, BoneFadesUseTheirOwnTimes)
{
    AddModel("anim", kAnimatedXml);
    cGSceneItemRef arm;
    ASSERT_NE(arm.SetByName(Name("anim", "arm")), nullptr);
    auto* bones = dynamic_cast<cGSceneBoneAnimation*>(arm.GetAnimation());
    bones->SetLoop(cNameId("turn"), true);
    bones->PlayTrack(0, cNameId("turn"), {1.0f, 0.5f, 0.25f, 1.0f});
    bones->Update(0.25f);
    EXPECT_FLOAT_EQ(bones->GetTrackWeight(cNameId("turn")), 0.5f);
    bones->Update(0.25f);
    EXPECT_EQ(bones->GetTrackState(cNameId("turn")), cGSceneBoneAnimation::kTrackPlaying);
    bones->StopLayer(0);
    bones->Update(0.125f);
    EXPECT_FLOAT_EQ(bones->GetTrackWeight(cNameId("turn")), 0.5f);
    bones->Update(0.125f);
    EXPECT_EQ(bones->GetActiveTrackCount(), 0u);
    // Pause fades layer 0 out as well.
    bones->Play(cNameId("turn"));
    bones->Pause();
    EXPECT_EQ(bones->GetTrackState(cNameId("turn")), cGSceneBoneAnimation::kFadingOut);
}

} // namespace
