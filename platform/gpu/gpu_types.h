#pragma once

#include "platform/window/geometry.h" // Rect, shared with the window layer

// Value types of the GPU layer. The device is shaped after the fixed-function
// device the engine was designed against: state is set by name, surfaces are
// addressed top row first, depth runs 0..1 and matrices are row-major with
// row vectors. Numeric values that reach the engine from data files or
// settings (filters, cull modes, blend operations, comparison functions,
// texture operations, vertex formats) keep the values those files use.

#include <cstdint>

#include "platform/d3dx/math_types.h"

namespace platform {

// Results. 0 is success; the others are stable codes the engine logs as %x.
enum class GpuResult : uint32_t {
    kOk = 0,
    kInvalidCall = 0x80CF0001,
    kNotAvailable = 0x80CF0002,
    kOutOfMemory = 0x80CF0003,
    kDeviceLost = 0x80CF0004,
    kDeviceNotReset = 0x80CF0005,
    kInvalidData = 0x80CF0006,
    kWrongThread = 0x80CF0007,
};

inline bool Succeeded(GpuResult r)
{
    return r == GpuResult::kOk;
}
const char* GpuResultText(GpuResult r);

enum class Format : uint32_t {
    kUnknown = 0,
    kR8G8B8,   // bytes B, G, R
    kA8R8G8B8, // bytes B, G, R, A
    kX8R8G8B8, // bytes B, G, R, unused
    kA8B8G8R8, // bytes R, G, B, A
    kX8B8G8R8, // bytes R, G, B, unused
    kR5G6B5,   // 16-bit words, red high
    kX1R5G5B5,
    kA1R5G5B5,
    kA4R4G4B4,
    kX4R4G4B4,
    kA8,
    kL8,
    kA8L8, // bytes L, A
    kL16,
    kV8U8,         // signed bytes U, V
    kV16U16,       // signed words U, V
    kA16B16G16R16, // words R, G, B, A
    kDxt1,
    kDxt3,
    kDxt5,
    kD16,
    kD24S8,
    kD24X8,
    kD32,
    kIndex16,
    kIndex32,
};

enum class Pool : uint32_t { kDefault = 0, kManaged = 1, kSystemMem = 2, kScratch = 3 };

// Usage bits.
inline constexpr uint32_t kUsageRenderTarget = 0x1;
inline constexpr uint32_t kUsageDepthStencil = 0x2;
inline constexpr uint32_t kUsageWriteOnly = 0x8;
inline constexpr uint32_t kUsageDynamic = 0x200;

// Lock flags. Locks always expose the current contents, also with discard.
inline constexpr uint32_t kLockReadOnly = 0x10;
inline constexpr uint32_t kLockNoOverwrite = 0x1000;
inline constexpr uint32_t kLockDiscard = 0x2000;

// Clear flags.
inline constexpr uint32_t kClearTarget = 0x1;
inline constexpr uint32_t kClearZBuffer = 0x2;
inline constexpr uint32_t kClearStencil = 0x4;

// Device creation flags.
inline constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
inline constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;
inline constexpr uint32_t kCreateMultithreaded = 0x4;

enum class PrimitiveType : uint32_t {
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};

// Render states by name.
enum class RenderState : uint32_t {
    kZEnable,
    kZWriteEnable,
    kZFunc,
    kAlphaBlendEnable,
    kSrcBlend,
    kDestBlend,
    kBlendOp,
    kSeparateAlphaBlendEnable,
    kSrcBlendAlpha,
    kDestBlendAlpha,
    kBlendOpAlpha,
    kBlendFactor,
    kAlphaTestEnable,
    kAlphaRef,
    kAlphaFunc,
    kCullMode,
    kLighting,
    kAmbient,
    kColorVertex,
    kTextureFactor,
    kVertexBlend,
    kIndexedVertexBlendEnable,
    kScissorTestEnable,
    kClipPlaneEnable,
    kColorWriteEnable,
    kCount
};

enum class TextureStageState : uint32_t {
    kColorOp,
    kColorArg1,
    kColorArg2,
    kAlphaOp,
    kAlphaArg1,
    kAlphaArg2,
    kTexCoordIndex,
    kTextureTransformFlags,
    kCount
};

enum class SamplerState : uint32_t { kAddressU, kAddressV, kBorderColor, kMagFilter, kMinFilter, kMipFilter, kCount };

inline constexpr uint32_t kMaxTextureStages = 8;
inline constexpr uint32_t kMaxClipPlanes = 6;
inline constexpr uint32_t kWorldPaletteSize = 256;

// Transforms: view, projection, texture 0-7, and the world palette, whose
// entry 0 is the world matrix.
enum class TransformState : uint32_t {
    kView = 2,
    kProjection = 3,
    kTexture0 = 16,
    kTexture7 = 23,
    kWorld = 256,
};

constexpr TransformState TextureTransform(uint32_t stage)
{
    return static_cast<TransformState>(static_cast<uint32_t>(TransformState::kTexture0) + stage);
}
constexpr TransformState WorldMatrix(uint32_t index)
{
    return static_cast<TransformState>(static_cast<uint32_t>(TransformState::kWorld) + index);
}

// State values.
enum Cmp : uint32_t {
    kCmpNever = 1,
    kCmpLess,
    kCmpEqual,
    kCmpLessEqual,
    kCmpGreater,
    kCmpNotEqual,
    kCmpGreaterEqual,
    kCmpAlways
};
enum Blend : uint32_t {
    kBlendZero = 1,
    kBlendOne,
    kBlendSrcColor,
    kBlendInvSrcColor,
    kBlendSrcAlpha,
    kBlendInvSrcAlpha,
    kBlendDestAlpha,
    kBlendInvDestAlpha,
    kBlendDestColor,
    kBlendInvDestColor,
    kBlendSrcAlphaSat,
    kBlendFactorColor = 14,
    kBlendInvFactorColor = 15
};
enum BlendOp : uint32_t { kBlendOpAdd = 1, kBlendOpSubtract, kBlendOpRevSubtract, kBlendOpMin, kBlendOpMax };
enum Cull : uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
enum TextureOp : uint32_t {
    kTopDisable = 1,
    kTopSelectArg1,
    kTopSelectArg2,
    kTopModulate,
    kTopModulate2x,
    kTopModulate4x,
    kTopAdd,
    kTopAddSigned,
    kTopAddSigned2x,
    kTopSubtract
};
// Texture arguments; the modifier bits may be or-ed in.
enum TextureArg : uint32_t {
    kTaDiffuse = 0,
    kTaCurrent = 1,
    kTaTexture = 2,
    kTaTFactor = 3,
    kTaSpecular = 4,
    kTaSelectMask = 0xf,
    kTaComplement = 0x10,
    kTaAlphaReplicate = 0x20
};
enum TextureFilter : uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2, kFilterAnisotropic = 3 };
enum TextureAddress : uint32_t { kAddressWrap = 1, kAddressMirror = 2, kAddressClamp = 3, kAddressBorder = 4 };
// Texture transform flags: a count of output coordinates, optionally projected.
enum TextureTransformFlags : uint32_t {
    kTtfDisable = 0,
    kTtfCount1 = 1,
    kTtfCount2 = 2,
    kTtfCount3 = 3,
    kTtfCount4 = 4,
    kTtfProjected = 256
};
enum VertexBlendFlags : uint32_t {
    kVbfDisable = 0,
    kVbf1Weights = 1,
    kVbf2Weights = 2,
    kVbf3Weights = 3,
    kVbf0Weights = 256
};

// Pixels, origin top-left; depth range min_z..max_z.
struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
    bool operator==(const Viewport&) const = default;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    Format format = Format::kUnknown;
    bool operator==(const DisplayMode&) const = default;
};

struct PresentParameters {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::kUnknown; // unknown: the desktop's
    uint32_t backBufferCount = 0;
    bool windowed = true;
    bool autoDepthStencil = true;
    Format depthStencilFormat = Format::kD24S8;
    bool immediate = true; // present without waiting for the vertical blank
};

struct DeviceCaps {
    uint32_t pixelShaderVersion = 0; // shaders are never compiled: 0
    uint32_t vertexShaderVersion = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxVertexBlendMatrixIndex = kWorldPaletteSize - 1;
    uint32_t maxUserClipPlanes = kMaxClipPlanes;
    uint32_t maxTextureStages = kMaxTextureStages;
};

enum class ResourceType : uint32_t { kSurface = 1, kTexture = 3, kVertexBuffer = 6, kIndexBuffer = 7 };

struct SurfaceDesc {
    Format format = Format::kUnknown;
    ResourceType type = ResourceType::kSurface;
    uint32_t usage = 0;
    Pool pool = Pool::kManaged;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Result of a lock: bits points at the first locked row (row 0 is the top).
struct LockedRect {
    int32_t pitch = 0;
    void* bits = nullptr;
};

} // namespace platform
