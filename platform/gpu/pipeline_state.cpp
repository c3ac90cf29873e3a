/*
 * Supplies the state values a device starts from and the number of vertices or indices a primitive
 * count reads. The defaults are written over zeroed arrays, so a render, stage or sampler state
 * not named here is 0. Both functions work from their arguments alone.
 */
#include "platform/gpu/pipeline_state.h"

namespace platform {

StateValues DefaultStateValues(bool depth)
{
    StateValues v;
    auto rs = [&](RenderState s, uint32_t value) { v.render[static_cast<uint32_t>(s)] = value; };
    // The one value here that depends on `depth`.
    rs(RenderState::kZEnable, depth ? 1 : 0);
    rs(RenderState::kZWriteEnable, 1);
    rs(RenderState::kZFunc, kCmpLessEqual);
    rs(RenderState::kAlphaBlendEnable, 0);
    // One times source plus zero times destination is the source itself, so switching blending on
    // without setting factors changes nothing.
    rs(RenderState::kSrcBlend, kBlendOne);
    rs(RenderState::kDestBlend, kBlendZero);
    rs(RenderState::kBlendOp, kBlendOpAdd);
    rs(RenderState::kSeparateAlphaBlendEnable, 0);
    rs(RenderState::kSrcBlendAlpha, kBlendOne);
    rs(RenderState::kDestBlendAlpha, kBlendZero);
    rs(RenderState::kBlendOpAlpha, kBlendOpAdd);
    rs(RenderState::kBlendFactor, 0xffffffff);
    rs(RenderState::kAlphaTestEnable, 0);
    rs(RenderState::kAlphaRef, 0);
    // Lets every pixel pass, so enabling the alpha test alone rejects none.
    rs(RenderState::kAlphaFunc, kCmpAlways);
    rs(RenderState::kCullMode, kCullCcw);
    rs(RenderState::kLighting, 1);
    rs(RenderState::kAmbient, 0);
    rs(RenderState::kColorVertex, 1);
    rs(RenderState::kTextureFactor, 0xffffffff);
    rs(RenderState::kVertexBlend, kVbfDisable);
    rs(RenderState::kIndexedVertexBlendEnable, 0);
    rs(RenderState::kScissorTestEnable, 0);
    rs(RenderState::kClipPlaneEnable, 0);
    // One bit for each of the four colour channels, all written.
    rs(RenderState::kColorWriteEnable, 0xf);
    // Only stage 0 starts active; the first disabled stage ends the chain, so a texture bound to
    // stage 1 has no effect until its colour operation is set. Each stage reads the coordinate set
    // of its own number.
    for (uint32_t i = 0; i < kMaxTextureStages; ++i) {
        auto& st = v.stage[i];
        auto set = [&](TextureStageState s, uint32_t value) { st[static_cast<uint32_t>(s)] = value; };
        set(TextureStageState::kColorOp, i == 0 ? kTopModulate : kTopDisable);
        set(TextureStageState::kColorArg1, kTaTexture);
        set(TextureStageState::kColorArg2, kTaCurrent);
        set(TextureStageState::kAlphaOp, i == 0 ? kTopSelectArg1 : kTopDisable);
        set(TextureStageState::kAlphaArg1, kTaTexture);
        set(TextureStageState::kAlphaArg2, kTaCurrent);
        set(TextureStageState::kTexCoordIndex, i);
        set(TextureStageState::kTextureTransformFlags, kTtfDisable);
        auto& sa = v.sampler[i];
        auto samp = [&](SamplerState s, uint32_t value) { sa[static_cast<uint32_t>(s)] = value; };
        samp(SamplerState::kAddressU, kAddressWrap);
        samp(SamplerState::kAddressV, kAddressWrap);
        samp(SamplerState::kBorderColor, 0);
        samp(SamplerState::kMagFilter, kFilterPoint);
        samp(SamplerState::kMinFilter, kFilterPoint);
        samp(SamplerState::kMipFilter, kFilterNone);
    }
    return v;
}

uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t n)
{
    // Strips and fans add a constant, so without this zero primitives would ask for 1 or 2
    // vertices. Four triangles take 12 as a list and 6 as a strip.
    if (n == 0)
        return 0;
    switch (type) {
    case PrimitiveType::kPointList: return n;
    case PrimitiveType::kLineList: return n * 2;
    case PrimitiveType::kLineStrip: return n + 1;
    case PrimitiveType::kTriangleList: return n * 3;
    case PrimitiveType::kTriangleStrip:
    case PrimitiveType::kTriangleFan: return n + 2;
    }
    return 0;
}

} // namespace platform
