#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/d3dx/math.h"
#include "platform/gpu/format_info.h"
#include "platform/gpu/gl_context.h"
#include "platform/gpu/gl_gpu.h"
#include "platform/gpu/gl_program.h"
#include "platform/gpu/gl_scale_pass.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/texel_codec.h"
#include "platform/gpu/vertex_format.h"
#include "platform/window/geometry.h"

namespace platform {

namespace {

// Four floats, for bounds found four lanes at a time.
using Lane = float __attribute__((vector_size(16)));

// A vector with it grows without zeroing what is about to be written over.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept
    {}
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// ------------------------------------------------------------ GL objects

// GL names of a texture or buffer. Destroyed on the render thread while the
// context lives; once it is gone (`alive` false) the names went with it.
struct GlNames : BackendObject {
    explicit GlNames(std::shared_ptr<bool> alive) : alive(std::move(alive)) {}
    ~GlNames() override
    {
        if (!*alive)
            return;
        if (fbo)
            glDeleteFramebuffers(1, &fbo);
        if (texture)
            glDeleteTextures(1, &texture);
        if (buffer)
            glDeleteBuffers(1, &buffer);
    }
    std::shared_ptr<bool> alive;
    GLuint texture = 0;
    GLuint fbo = 0;
    uint32_t fboDepthGeneration = 0;
    GLuint buffer = 0;
};

struct GlFormat {
    GLint internal = 0;
    GLenum format = 0, type = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    GLenum compressed = 0; // block format, when the driver has it
    bool decode = false;   // uploaded as B, G, R, A after decoding
};

bool HasS3tc()
{
    static const bool has = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    return has;
}

GlFormat GlFormatOf(Format f, uint32_t width, uint32_t height)
{
    GlFormat g;
    auto set = [&](GLint internal, GLenum format, GLenum type) {
        g.internal = internal;
        g.format = format;
        g.type = type;
    };
    auto swizzle = [&](GLint r, GLint gg, GLint b, GLint a) {
        g.swizzle[0] = r;
        g.swizzle[1] = gg;
        g.swizzle[2] = b;
        g.swizzle[3] = a;
    };
    switch (f) {
    // Unsized, so that the driver may store the texels as they come (Mesa
    // stores GL_RGBA8 as RGBA whatever the upload's order, and converts).
    case Format::kA8R8G8B8: set(GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE); break;
    case Format::kX8R8G8B8:
        set(GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE);
        swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        break;
    case Format::kA8B8G8R8: set(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE); break;
    case Format::kX8B8G8R8:
        set(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
        swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        break;
    case Format::kR8G8B8: set(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE); break;
    case Format::kR5G6B5: set(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5); break;
    case Format::kA1R5G5B5: set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV); break;
    case Format::kX1R5G5B5:
        set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
        swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        break;
    case Format::kA4R4G4B4: set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV); break;
    case Format::kX4R4G4B4:
        set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV);
        swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ONE);
        break;
    case Format::kA8:
        set(GL_R8, GL_RED, GL_UNSIGNED_BYTE);
        swizzle(GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
        break;
    case Format::kL8:
        set(GL_R8, GL_RED, GL_UNSIGNED_BYTE);
        swizzle(GL_RED, GL_RED, GL_RED, GL_ONE);
        break;
    case Format::kA8L8:
        set(GL_RG8, GL_RG, GL_UNSIGNED_BYTE);
        swizzle(GL_RED, GL_RED, GL_RED, GL_GREEN);
        break;
    case Format::kL16:
        set(GL_R16, GL_RED, GL_UNSIGNED_SHORT);
        swizzle(GL_RED, GL_RED, GL_RED, GL_ONE);
        break;
    case Format::kV8U8:
        set(GL_RG8_SNORM, GL_RG, GL_BYTE);
        swizzle(GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        break;
    case Format::kV16U16:
        set(GL_RG16_SNORM, GL_RG, GL_SHORT);
        swizzle(GL_RED, GL_GREEN, GL_ONE, GL_ONE);
        break;
    case Format::kA16B16G16R16: set(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT); break;
    case Format::kDxt1:
    case Format::kDxt3:
    case Format::kDxt5:
        // Whole blocks only; anything else is decoded.
        if (HasS3tc() && width % 4 == 0 && height % 4 == 0) {
            g.compressed = f == Format::kDxt1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                           : f == Format::kDxt3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        } else {
            set(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
            g.decode = true;
        }
        break;
    default: break;
    }
    return g;
}

GLenum GlCompare(uint32_t cmp)
{
    switch (cmp) {
    case kCmpNever: return GL_NEVER;
    case kCmpLess: return GL_LESS;
    case kCmpEqual: return GL_EQUAL;
    case kCmpLessEqual: return GL_LEQUAL;
    case kCmpGreater: return GL_GREATER;
    case kCmpNotEqual: return GL_NOTEQUAL;
    case kCmpGreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

GLenum GlBlend(uint32_t b)
{
    switch (b) {
    case kBlendZero: return GL_ZERO;
    case kBlendOne: return GL_ONE;
    case kBlendSrcColor: return GL_SRC_COLOR;
    case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return GL_DST_ALPHA;
    case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return GL_DST_COLOR;
    case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case kBlendSrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    case kBlendFactorColor: return GL_CONSTANT_COLOR;
    case kBlendInvFactorColor: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
    }
}

GLenum GlBlendOp(uint32_t op)
{
    switch (op) {
    case kBlendOpSubtract: return GL_FUNC_SUBTRACT;
    case kBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case kBlendOpMin: return GL_MIN;
    case kBlendOpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

GLenum GlAddress(uint32_t a)
{
    switch (a) {
    case kAddressMirror: return GL_MIRRORED_REPEAT;
    case kAddressClamp: return GL_CLAMP_TO_EDGE;
    case kAddressBorder: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

GLenum GlPrimitive(PrimitiveType t)
{
    switch (t) {
    case PrimitiveType::kPointList: return GL_POINTS;
    case PrimitiveType::kLineList: return GL_LINES;
    case PrimitiveType::kLineStrip: return GL_LINE_STRIP;
    case PrimitiveType::kTriangleList: return GL_TRIANGLES;
    case PrimitiveType::kTriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::kTriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

void ArgbToFloats(uint32_t argb, float out[4])
{
    out[0] = ((argb >> 16) & 0xff) / 255.0f;
    out[1] = ((argb >> 8) & 0xff) / 255.0f;
    out[2] = (argb & 0xff) / 255.0f;
    out[3] = (argb >> 24) / 255.0f;
}

struct AttribFormat {
    GLint size;
    GLenum type;
    GLboolean normalized;
    GLint components; // as the shader sees them
};

AttribFormat AttribFormatOf(DeclType t)
{
    switch (t) {
    case DeclType::kFloat1: return {1, GL_FLOAT, GL_FALSE, 1};
    case DeclType::kFloat2: return {2, GL_FLOAT, GL_FALSE, 2};
    case DeclType::kFloat3: return {3, GL_FLOAT, GL_FALSE, 3};
    case DeclType::kFloat4: return {4, GL_FLOAT, GL_FALSE, 4};
    case DeclType::kD3dColor: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case DeclType::kUByte4: return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    case DeclType::kShort2: return {2, GL_SHORT, GL_FALSE, 2};
    case DeclType::kShort4: return {4, GL_SHORT, GL_FALSE, 4};
    case DeclType::kUByte4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case DeclType::kShort2N: return {2, GL_SHORT, GL_TRUE, 2};
    case DeclType::kShort4N: return {4, GL_SHORT, GL_TRUE, 4};
    case DeclType::kUShort2N: return {2, GL_UNSIGNED_SHORT, GL_TRUE, 2};
    case DeclType::kUShort4N: return {4, GL_UNSIGNED_SHORT, GL_TRUE, 4};
    case DeclType::kUDec3: return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE, 3};
    case DeclType::kDec3N: return {4, GL_INT_2_10_10_10_REV, GL_TRUE, 3};
    case DeclType::kFloat16x2: return {2, GL_HALF_FLOAT, GL_FALSE, 2};
    case DeclType::kFloat16x4: return {4, GL_HALF_FLOAT, GL_FALSE, 4};
    case DeclType::kUnused: break;
    }
    return {0, 0, GL_FALSE, 0};
}

// ---------------------------------------------------------------- backend

using ContextFactory = std::function<std::unique_ptr<GlContext>(std::string* why)>;

class GlBackend : public GpuBackend {
public:
    explicit GlBackend(std::unique_ptr<GlContext> context) : mContext(std::move(context)) {}

    ~GlBackend() override
    {
        mBatches.clear();
        for (GLuint buffer : {mBatchVertices.name, mBatchIndices.name, mBatchWorlds})
            if (buffer)
                glDeleteBuffers(1, &buffer);
        if (mVao)
            glDeleteVertexArrays(1, &mVao);
        if (mSampler)
            glDeleteSamplers(1, &mSampler);
        if (mPaletteUbo)
            glDeleteBuffers(1, &mPaletteUbo);
        if (mDepth)
            glDeleteRenderbuffers(1, &mDepth);
        if (mDepthFbo)
            glDeleteFramebuffers(1, &mDepthFbo);
        for (auto& [key, program] : mPrograms)
            program->Destroy();
        mScale.reset();
        *mAlive = false;
        mContext.reset();
    }

    GpuResult Initialize(PresentParameters* params) override
    {
        if (epoxy_gl_version() < 33) {
            GpuLog("OpenGL 3.3 is needed, the context offers %d.%d", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
            return GpuResult::kNotAvailable;
        }
        if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
            GpuLog("OpenGL clip control is missing");
            return GpuResult::kNotAvailable;
        }
        std::string why;
        if (!ProgramFor(GlProgramKey{}, &why)) {
            GpuLog("Fixed-function program failed: %s", why.c_str());
            return GpuResult::kNotAvailable;
        }
        GLint max_size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        mMaxTextureSize = static_cast<uint32_t>(max_size);
        glGenVertexArrays(1, &mVao);
        glBindVertexArray(mVao);
        glGenSamplers(1, &mSampler);
        glBindSampler(0, mSampler);
        glGenBuffers(1, &mPaletteUbo);
        glBindBuffer(GL_UNIFORM_BUFFER, mPaletteUbo);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(Matrix) * kWorldPaletteSize, nullptr, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kPaletteBinding, mPaletteUbo);
        glGenBuffers(1, &mBatchVertices.name);
        glGenBuffers(1, &mBatchIndices.name);
        glGenBuffers(1, &mBatchWorlds);
        glBindBuffer(GL_UNIFORM_BUFFER, mBatchWorlds);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(Matrix) * kBatchDraws, nullptr, GL_STREAM_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kBatchBinding, mBatchWorlds);
        glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        return Configure(params);
    }

    GpuResult Reset(PresentParameters* params) override
    {
        FlushBatch();
        return Configure(params);
    }

    void Flush() override { FlushBatch(); }

    // Present blits this one to the window.
    void OnBackBuffer(GpuTexture& back_buffer) override
    {
        FlushBatch();
        mBackBufferFbo = mBackBufferTexture = 0;
        if (BindTarget(back_buffer)) {
            mBackBufferFbo = NamesOf(back_buffer.backend_data()).fbo;
            mBackBufferTexture = NamesOf(back_buffer.backend_data()).texture;
            // Only the showing samples the back buffer, and the window keeps
            // no alpha of it: without the swizzle that reads an X8 format's
            // alpha as one, a software renderer copies its rows directly.
            static const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            glBindTexture(GL_TEXTURE_2D, mBackBufferTexture);
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, identity);
        }
    }

    GpuResult Clear(const ClearCall& call, const PipelineState& state) override
    {
        FlushBatch();
        GpuTexture& target = *state.bindings.renderTarget->texture();
        const Rect& r = call.rect;
        uint32_t flags = call.flags;
        if ((flags & (kClearZBuffer | kClearStencil)) && mDepth && !mDepthAttached) {
            // A clear of all of the depth buffer is kept as its value, and
            // given to the buffer when a draw first tests depth.
            if (r.left == 0 && r.top == 0 && r.right == static_cast<int32_t>(mWidth) &&
                r.bottom == static_cast<int32_t>(mHeight)) {
                if (flags & kClearZBuffer)
                    mPendingZ = call.z;
                if ((flags & kClearStencil) && mStencil)
                    mPendingStencil = call.stencil;
                flags &= ~(kClearZBuffer | kClearStencil);
                if (!(flags & kClearTarget))
                    return GpuResult::kOk;
            } else {
                AttachDepth();
            }
        }
        if (!BindTarget(target))
            return GpuResult::kInvalidCall;
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        GLbitfield bits = 0;
        if (flags & kClearTarget) {
            float c[4];
            ArgbToFloats(call.color, c);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(c[0], c[1], c[2], c[3]);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        bits |=
            DepthClearBits(flags & kClearZBuffer ? std::optional<float>(call.z) : std::nullopt,
                           (flags & kClearStencil) && mStencil ? std::optional<uint32_t>(call.stencil) : std::nullopt);
        glClear(bits);
        if (flags & kClearTarget)
            target.level(0).gpuNewer = true;
        return GpuResult::kOk;
    }

    GpuResult ColorFill(GpuSurface& surface, const Rect& rect, uint32_t argb) override
    {
        FlushBatch();
        GpuTexture& t = *surface.texture();
        if (!(t.usage() & kUsageRenderTarget) || surface.level() != 0) {
            return GpuBackend::ColorFill(surface, rect, argb);
        }
        if (!BindTarget(t))
            return GpuResult::kInvalidCall;
        float c[4];
        ArgbToFloats(argb, c);
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c[0], c[1], c[2], c[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        t.level(0).gpuNewer = true;
        return GpuResult::kOk;
    }

    GpuResult Draw(const DrawCall& call, const PipelineState& state,
                   const std::array<Matrix, kWorldPaletteSize>& palette) override;

    GpuResult Present() override
    {
        FlushBatch();
        if (!mBackBufferFbo)
            return GpuResult::kOk;
        if (!mContext->has_window()) {
            glFlush();
            return GpuResult::kOk;
        }
        int w = 0, h = 0;
        mContext->DrawableSize(&w, &h);
        // While this frame's target is still bound, so that only the window
        // framebuffer's last drawing is waited for.
        ShowHeldCopy(w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mBackBufferFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        // Scaled to fit with its aspect kept, between black bars; row 0 of the
        // back buffer is the top of the window.
        const Rect shown = FitKeepingAspect(w, h, static_cast<int32_t>(mWidth), static_cast<int32_t>(mHeight));
        const bool same = shown.Width() == static_cast<int>(mWidth) && shown.Height() == static_cast<int>(mHeight);
        const bool letterboxed = shown.Width() != w || shown.Height() != h;
        // Around a picture of the back buffer's size, which only a reset
        // changes (and a reset forgets the bars), the bars depend on the
        // window's size alone.
        const bool newBars = letterboxed && !(mBarsCleared && mBarsFor == Rect{0, 0, w, h});
        if (newBars) {
            // Only the bars: the picture covers the rest.
            mBarsCleared = true;
            mBarsFor = {0, 0, w, h};
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glEnable(GL_SCISSOR_TEST);
            const Rect bars[2] = {shown.left > 0 ? Rect{0, 0, shown.left, h} : Rect{0, 0, w, shown.top},
                                  shown.left > 0 ? Rect{shown.right, 0, w, h} : Rect{0, shown.bottom, w, h}};
            for (const Rect& bar : bars) {
                if (bar.Width() <= 0 || bar.Height() <= 0)
                    continue;
                glScissor(bar.left, h - bar.bottom, bar.Width(), bar.Height());
                glClear(GL_COLOR_BUFFER_BIT);
            }
            glDisable(GL_SCISSOR_TEST);
        }
        // A drawn rectangle costs a software renderer less than a blit,
        // 1:1 as scaled.
        if (ScaleToWindow(shown, !same, h)) {
            glBindVertexArray(mVao);
            glBindSampler(0, mSampler);
        } else {
            glBlitFramebuffer(0, 0, mWidth, mHeight, shown.left, h - shown.top, shown.right, h - shown.bottom,
                              GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        }
        // Between bars, a copy (which does not wait for the refresh) keeps
        // them in the back buffer, so they are cleared once rather than every
        // frame, and sent to the display once with them; a swap leaves the
        // back buffer undefined.
        // GL's rows count from the bottom.
        const Rect copied = newBars ? Rect{0, 0, w, h} : Rect{shown.left, h - shown.bottom, shown.right, h - shown.top};
        if (letterboxed && mImmediate && mContext->CanShowKeepingBackBuffer()) {
            // Starts the showing pass; the copy goes with the next frame.
            glFlush();
            mHeldCopy = HeldCopy{copied, w, h};
        } else {
            mContext->Swap();
            mBarsCleared = false;
        }
        mBoundFbo = 0;
        return GpuResult::kOk;
    }

    void ReadBack(GpuTexture& texture, uint32_t level) override
    {
        FlushBatch();
        GpuTexture::Level& l = texture.level(level);
        GlNames* names = static_cast<GlNames*>(texture.backend_data().get());
        if (!names || !names->texture)
            return;
        GlFormat g = GlFormatOf(texture.format(), l.width, l.height);
        if (g.compressed || g.decode || !g.format)
            return;
        BindTexture(*names);
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), g.format, g.type, l.bytes.data());
        l.gpuNewer = false;
        l.cpuDirty = false;
    }

    uint32_t MaxTextureSize() const override { return mMaxTextureSize; }
    uint64_t DrawsSent() const override { return mGlDraws; }
    // A software renderer's textures are this process's memory; a hardware
    // driver's uploads pass through it too.
    bool StoresTexturesInProcess() const override { return true; }

private:
    GpuResult Configure(PresentParameters* params)
    {
        int w = 0, h = 0;
        mContext->DrawableSize(&w, &h);
        if (params->backBufferWidth == 0)
            params->backBufferWidth = w > 0 ? w : 640;
        if (params->backBufferHeight == 0)
            params->backBufferHeight = h > 0 ? h : 480;
        if (params->backBufferFormat == Format::kUnknown) {
            if (!params->windowed)
                return GpuResult::kInvalidCall;
            params->backBufferFormat = Format::kX8R8G8B8;
        }
        Format f = params->backBufferFormat;
        if (f != Format::kA8R8G8B8 && f != Format::kX8R8G8B8 && f != Format::kR5G6B5 && f != Format::kR8G8B8) {
            return GpuResult::kNotAvailable;
        }
        if (params->backBufferWidth > mMaxTextureSize || params->backBufferHeight > mMaxTextureSize) {
            return GpuResult::kNotAvailable;
        }
        mWidth = params->backBufferWidth;
        mHeight = params->backBufferHeight;
        if (mDepth)
            glDeleteRenderbuffers(1, &mDepth);
        if (mDepthFbo)
            glDeleteFramebuffers(1, &mDepthFbo);
        mDepth = mDepthFbo = 0;
        mStencil = false;
        mDepthAttached = false;
        mPendingZ.reset();
        mPendingStencil.reset();
        ++mDepthGeneration;
        if (params->autoDepthStencil) {
            GLenum internal;
            switch (params->depthStencilFormat) {
            case Format::kD16: internal = GL_DEPTH_COMPONENT16; break;
            case Format::kD24X8: internal = GL_DEPTH_COMPONENT24; break;
            case Format::kD32: internal = GL_DEPTH_COMPONENT32; break;
            default:
                internal = GL_DEPTH24_STENCIL8;
                mStencil = true;
                break;
            }
            glGenRenderbuffers(1, &mDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, internal, mWidth, mHeight);
        }
        mContext->SetSwapInterval(params->immediate ? 0 : 1);
        mImmediate = params->immediate;
        mBarsCleared = false;
        mHeldCopy.reset();
        mBackBufferFbo = mBackBufferTexture = 0;
        mBoundFbo = 0;
        return GpuResult::kOk;
    }

    // The copy to the display waits until the display server has taken the
    // pixels (Mesa's software path ends it in XSync, DRI3 in a fence wait),
    // while a swap is queued. So a frame's copy is held until the next
    // frame's drawing has been sent, and the server's copy overlaps that
    // drawing: the window shows each frame one frame later. Dropped when the
    // window's size has changed since, for the back buffer was remade.
    void ShowHeldCopy(int window_width, int window_height)
    {
        if (!mHeldCopy)
            return;
        const HeldCopy held = *mHeldCopy;
        mHeldCopy.reset();
        if (held.windowWidth != window_width || held.windowHeight != window_height)
            return;
        glFlush();
        mContext->ShowKeepingBackBuffer(held.rect.left, held.rect.top, held.rect.Width(), held.rect.Height());
    }

    // Draws the back buffer into `shown` of the window framebuffer, which is
    // `window_height` high; false when it could not.
    bool ScaleToWindow(const Rect& shown, bool scaled, int window_height)
    {
        if (!mScale)
            mScale = std::make_unique<GlScalePass>();
        return mScale->Draw(mBackBufferTexture, scaled, shown.left, window_height - shown.bottom, shown.Width(),
                            shown.Height());
    }

    GlNames& NamesOf(std::unique_ptr<BackendObject>& data)
    {
        if (!data)
            data = std::make_unique<GlNames>(mAlive);
        return *static_cast<GlNames*>(data.get());
    }

    // Makes the texture and uploads the levels changed on the CPU.
    bool SyncTexture(GpuTexture& t)
    {
        GlNames& names = NamesOf(t.backend_data());
        const uint32_t levels = t.GetLevelCount();
        GlFormat g = GlFormatOf(t.format(), t.level(0).width, t.level(0).height);
        if (!g.internal && !g.compressed)
            return false;
        bool fresh = names.texture == 0;
        if (fresh) {
            glGenTextures(1, &names.texture);
            BindTexture(names);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, g.swizzle);
        }
        for (uint32_t i = 0; i < levels; ++i) {
            GpuTexture::Level& l = t.level(i);
            if (!(fresh || l.cpuDirty) || l.lockCount)
                continue;
            BindTexture(names);
            GLint level = static_cast<GLint>(i);
            if (g.compressed) {
                glCompressedTexImage2D(GL_TEXTURE_2D, level, g.compressed, l.width, l.height, 0,
                                       static_cast<GLsizei>(l.bytes.size()), l.bytes.data());
            } else if (g.decode) {
                std::vector<uint8_t> bgra(size_t{l.width} * l.height * 4);
                DecodeToBgra(t.format(), l.bytes.data(), l.pitch, l.width, l.height, bgra.data());
                glTexImage2D(GL_TEXTURE_2D, level, g.internal, l.width, l.height, 0, g.format, g.type, bgra.data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, level, g.internal, l.width, l.height, 0, g.format, g.type, l.bytes.data());
            }
            l.cpuDirty = false;
        }
        return true;
    }

    // Targets are drawn without the depth buffer until a draw tests depth:
    // the software renderer's fast paths take only targets with none. The
    // clears kept meanwhile are made then.
    void AttachDepth()
    {
        if (!mDepth || mDepthAttached)
            return;
        mDepthAttached = true;
        ++mDepthGeneration;
        if (!mPendingZ && !mPendingStencil)
            return;
        if (!mDepthFbo) {
            glGenFramebuffers(1, &mDepthFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mDepthFbo);
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
            if (mStencil)
                glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
            glDrawBuffer(GL_NONE);
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mDepthFbo);
        mBoundFbo = mDepthFbo;
        glDisable(GL_SCISSOR_TEST);
        glClear(DepthClearBits(mPendingZ, mPendingStencil));
        mPendingZ.reset();
        mPendingStencil.reset();
    }

    // Sets the values and masks a clear of depth and stencil needs, for
    // those given; the bits to clear them with.
    static GLbitfield DepthClearBits(std::optional<float> z, std::optional<uint32_t> stencil)
    {
        GLbitfield bits = 0;
        if (z) {
            glDepthMask(GL_TRUE);
            glClearDepth(*z);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (stencil) {
            glStencilMask(0xff);
            glClearStencil(static_cast<GLint>(*stencil));
            bits |= GL_STENCIL_BUFFER_BIT;
        }
        return bits;
    }

    // Binds the texture's level 0 as the draw framebuffer, with the back
    // buffer's depth when it is large enough and in use.
    bool BindTarget(GpuTexture& t)
    {
        if (!SyncTexture(t))
            return false;
        GlNames& names = NamesOf(t.backend_data());
        if (!names.fbo || names.fboDepthGeneration != mDepthGeneration) {
            if (!names.fbo)
                glGenFramebuffers(1, &names.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, names.fbo);
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names.texture, 0);
            bool depth_fits = mDepthAttached && t.level(0).width <= mWidth && t.level(0).height <= mHeight;
            GLuint depth = depth_fits ? mDepth : 0;
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth_fits && mStencil ? mDepth : 0);
            names.fboDepthGeneration = mDepthGeneration;
            GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
            if (status != GL_FRAMEBUFFER_COMPLETE) {
                GpuLog("Render target framebuffer incomplete (0x%x)", status);
                return false;
            }
            mBoundFbo = names.fbo;
        }
        if (mBoundFbo != names.fbo) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, names.fbo);
            mBoundFbo = names.fbo;
        }
        return true;
    }

    bool SyncBuffer(GpuBuffer& b, GLenum target)
    {
        GlNames& names = NamesOf(b.backend_data());
        if (!names.buffer) {
            glGenBuffers(1, &names.buffer);
            glBindBuffer(target, names.buffer);
            glBufferData(target, b.length(), b.bytes().data(),
                         (b.usage() & kUsageDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
            b.dirtyBegin = b.dirtyEnd = 0;
            return true;
        }
        glBindBuffer(target, names.buffer);
        if (b.dirtyBegin < b.dirtyEnd && !b.locked()) {
            glBufferSubData(target, b.dirtyBegin, b.dirtyEnd - b.dirtyBegin, b.bytes().data() + b.dirtyBegin);
            b.dirtyBegin = b.dirtyEnd = 0;
        }
        return true;
    }

    void ApplySampler(const StateValues& v)
    {
        if (mSamplerApplied && mAppliedSampler == v.sampler[0])
            return;
        mAppliedSampler = v.sampler[0];
        mSamplerApplied = true;
        uint32_t mag = v.samp(0, SamplerState::kMagFilter), min = v.samp(0, SamplerState::kMinFilter);
        uint32_t mip = v.samp(0, SamplerState::kMipFilter);
        bool min_linear = min >= kFilterLinear;
        GLint gl_min;
        if (mip == kFilterNone) {
            gl_min = min_linear ? GL_LINEAR : GL_NEAREST;
        } else if (mip == kFilterPoint) {
            gl_min = min_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        } else {
            gl_min = min_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        }
        glSamplerParameteri(mSampler, GL_TEXTURE_MIN_FILTER, gl_min);
        glSamplerParameteri(mSampler, GL_TEXTURE_MAG_FILTER, mag >= kFilterLinear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_S, GlAddress(v.samp(0, SamplerState::kAddressU)));
        glSamplerParameteri(mSampler, GL_TEXTURE_WRAP_T, GlAddress(v.samp(0, SamplerState::kAddressV)));
        float border[4];
        ArgbToFloats(v.samp(0, SamplerState::kBorderColor), border);
        glSamplerParameterfv(mSampler, GL_TEXTURE_BORDER_COLOR, border);
    }

    void ApplyRenderStates(const StateValues& v)
    {
        auto enable = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
        const Viewport& vp = v.viewport;
        glViewport(vp.x, vp.y, vp.width, vp.height);
        glDepthRange(vp.minZ, vp.maxZ);
        bool scissor = v.rs(RenderState::kScissorTestEnable);
        enable(GL_SCISSOR_TEST, scissor);
        if (scissor) {
            const Rect& s = v.scissor;
            glScissor(s.left, s.top, std::max(0, s.right - s.left), std::max(0, s.bottom - s.top));
        }
        bool depth = v.rs(RenderState::kZEnable) && mDepth;
        enable(GL_DEPTH_TEST, depth);
        glDepthMask(v.rs(RenderState::kZWriteEnable) ? GL_TRUE : GL_FALSE);
        glDepthFunc(GlCompare(v.rs(RenderState::kZFunc)));

        enable(GL_BLEND, v.rs(RenderState::kAlphaBlendEnable));
        GLenum src = GlBlend(v.rs(RenderState::kSrcBlend)), dst = GlBlend(v.rs(RenderState::kDestBlend));
        GLenum op = GlBlendOp(v.rs(RenderState::kBlendOp));
        if (v.rs(RenderState::kSeparateAlphaBlendEnable)) {
            glBlendFuncSeparate(src, dst, GlBlend(v.rs(RenderState::kSrcBlendAlpha)),
                                GlBlend(v.rs(RenderState::kDestBlendAlpha)));
            glBlendEquationSeparate(op, GlBlendOp(v.rs(RenderState::kBlendOpAlpha)));
        } else {
            glBlendFunc(src, dst);
            glBlendEquation(op);
        }
        float factor[4];
        ArgbToFloats(v.rs(RenderState::kBlendFactor), factor);
        glBlendColor(factor[0], factor[1], factor[2], factor[3]);

        // Windings are named as seen on screen; GL's counter-clockwise front
        // faces, judged with the upper-left origin, are the clockwise ones
        // there.
        uint32_t cull = v.rs(RenderState::kCullMode);
        enable(GL_CULL_FACE, cull == kCullCw || cull == kCullCcw);
        glFrontFace(GL_CCW);
        glCullFace(cull == kCullCcw ? GL_FRONT : GL_BACK);

        uint32_t mask = v.rs(RenderState::kColorWriteEnable);
        glColorMask(mask & 1, mask & 2, mask & 4, mask & 8);
        uint32_t planes = v.rs(RenderState::kClipPlaneEnable);
        for (uint32_t i = 0; i < kMaxClipPlanes; ++i)
            enable(GL_CLIP_DISTANCE0 + i, planes & (1u << i));
    }

    // Points the vertex attributes at the stream; returns the dimension of
    // the texture coordinates stage 0 reads (0 when absent).
    struct InputLayout {
        int texDim = 0;
        bool pretransformed = false;
        bool colorIndices = false;
        bool whiteDiffuse = false; // the diffuse colour is known to be opaque white
    };
    // The element each attribute slot reads (null for none), for the state's
    // layout and stage 0's coordinate set.
    using InputSlots = std::array<const VertexElement*, 5>;
    static InputSlots SlotsOf(const std::vector<VertexElement>& layout, const StateValues& v)
    {
        const uint32_t tex_index = v.tss(0, TextureStageState::kTexCoordIndex) & 0xffff;
        InputSlots slots{};
        for (const VertexElement& e : layout) {
            if (e.usage == DeclUsage::kPosition && e.usageIndex == 0 && !slots[kAttribPosition])
                slots[kAttribPosition] = &e;
            if (e.usage == DeclUsage::kPositionT && e.usageIndex == 0)
                slots[kAttribPosition] = &e;
            if (e.usage == DeclUsage::kBlendWeight && e.usageIndex == 0)
                slots[kAttribWeights] = &e;
            if (e.usage == DeclUsage::kBlendIndices && e.usageIndex == 0)
                slots[kAttribIndices] = &e;
            if (e.usage == DeclUsage::kColor && e.usageIndex == 0)
                slots[kAttribDiffuse] = &e;
            if (e.usage == DeclUsage::kTexCoord && e.usageIndex == tex_index)
                slots[kAttribTexCoord] = &e;
        }
        return slots;
    }

    InputLayout ApplyInput(const PipelineState& state, uint32_t stream_offset)
    {
        const StateValues& v = state.values;
        const InputSlots slots = SlotsOf(DrawLayout(state, mLayouts), v);
        InputLayout out;
        const GLsizei stride = static_cast<GLsizei>(v.streamStride);
        for (GLuint slot = 0; slot < 5; ++slot) {
            const VertexElement* e = slots[slot];
            if (!e) {
                glDisableVertexAttribArray(slot);
                if (slot == kAttribDiffuse) {
                    glVertexAttrib4f(slot, 1, 1, 1, 1);
                    out.whiteDiffuse = true;
                } else
                    glVertexAttrib4f(slot, 0, 0, 0, slot == kAttribTexCoord ? 1 : 0);
                continue;
            }
            AttribFormat f = AttribFormatOf(e->type);
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, f.size, f.type, f.normalized, stride,
                                  reinterpret_cast<const void*>(uintptr_t{stream_offset} + e->offset));
            if (slot == kAttribTexCoord)
                out.texDim = f.components;
            if (slot == kAttribPosition)
                out.pretransformed = e->usage == DeclUsage::kPositionT;
            if (slot == kAttribIndices)
                out.colorIndices = e->type == DeclType::kD3dColor;
        }
        return out;
    }

    // The program for the key, built on first use; null when it fails.
    GlProgram* ProgramFor(const GlProgramKey& key, std::string* why)
    {
        const GlProgramKey k = key.Normalized();
        const uint64_t packed = k.Packed();
        auto it = mPrograms.find(packed);
        if (it == mPrograms.end()) {
            auto program = std::make_unique<GlProgram>();
            if (!program->Build(k, why))
                return nullptr;
            it = mPrograms.emplace(packed, std::move(program)).first;
        }
        glUseProgram(it->second->program);
        return it->second.get();
    }

    void BindTexture(const GlNames& names) { glBindTexture(GL_TEXTURE_2D, names.texture); }

    // Whether SyncTexture would send anything.
    static bool NeedsUpload(GpuTexture& t)
    {
        const GlNames* names = static_cast<const GlNames*>(t.backend_data().get());
        if (!names || !names->texture)
            return true;
        for (uint32_t i = 0, n = t.GetLevelCount(); i < n; ++i)
            if (t.level(i).cpuDirty && !t.level(i).lockCount)
                return true;
        return false;
    }

    GpuResult DrawNow(const DrawCall& call, const PipelineState& state,
                      const std::array<Matrix, kWorldPaletteSize>& palette);
    // The program for the draw, in use with its uniforms set and stage 0
    // bound; `world` null for a batch, whose matrices come from its block.
    GlProgram* PrepareProgram(const StateValues& v, const InputLayout& input, GpuTexture* texture, const Matrix* world,
                              const std::array<Matrix, kWorldPaletteSize>* palette);

    // ---- batches
    // Draws that differ only in their world matrix and their vertices are
    // drawn as one: each draw's vertices are copied (so their buffers may
    // change after it) and drawn before anything else reaches the GPU. A
    // draw joins the last open batch of its state, or an earlier one when
    // none of the batches after that one may touch a pixel it touches, as
    // draws that share no pixel leave the same picture in either order.
    // Within a batch the draws keep their order, so the pixels are those of
    // the draws one by one. All open batches draw into one target.
    static constexpr uint32_t kBatchDraws = 256;           // matrices in the shader's block
    static constexpr uint32_t kBatchDrawVertices = 4096;   // larger draws go alone
    static constexpr size_t kBatchBytes = size_t{4} << 20; // copied vertex bytes of the open batches
    static constexpr size_t kOpenBatches = 8;
    // The target's pixels a draw may touch, widened by a pixel.
    struct PixelBox {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool all = false; // not known: any pixel
        bool empty = true;
        void Add(const PixelBox& other);
        bool Overlaps(const PixelBox& other) const;
    };
    // The vertices a batchable draw reads, and where their positions are.
    struct BatchRange {
        uint32_t first = 0, count = 0;
        uint32_t layoutSize = 0;
        int32_t positionAt = -1; // byte offset of float positions, -1 when not floats
        uint32_t positionFloats = 0;
        int32_t diffuseAt = -1; // byte offset of a D3DCOLOR diffuse, -1 when none or another type
        bool noDiffuse = false; // the layout has none: it reads as white
    };
    struct Batch {
        PipelineState state;           // the first draw's
        GpuTexture* texture = nullptr; // stage 0 as drawn, null for none
        BatchRange layout;             // the first draw's layout and positions
        std::vector<uint8_t> vertices;
        // Into this batch's vertices.
        std::vector<uint32_t, UninitializedAllocator<uint32_t>> indices;
        std::vector<Matrix> worlds;     // by draw
        std::vector<uint32_t> drawEnds; // by draw: the batch's vertex count after it
        bool oneWorld = true;           // every draw has the first one's world matrix
        bool whiteDiffuse = true;       // every vertex's diffuse is opaque white
        Matrix viewProj;                // of the state
        std::vector<PixelBox> boxes;    // by draw, up to those asked for
        PixelBox box;                   // all of `boxes`
    };
    // The vertex range a draw reads, when it may join a batch.
    bool Batchable(const DrawCall& call, const PipelineState& state, BatchRange* range) const;
    static bool SameBatchState(const Batch& batch, const PipelineState& state, const GpuTexture* texture);
    // The open batch the draw may join, null for a new one; `box` the
    // draw's pixels when they were needed.
    Batch* JoinableBatch(const PipelineState& state, const GpuTexture* texture, const Matrix& world,
                         const BatchRange& range, std::optional<PixelBox>* box);
    // Pixels that `count` vertices from `vertices` may touch.
    static PixelBox BoxOf(const StateValues& v, const Matrix& to_clip, const BatchRange& layout,
                          const uint8_t* vertices, uint32_t count);
    // Whether a draw in the batch may touch a pixel in `box`.
    static bool Overlaps(Batch& batch, const PixelBox& box);
    void AddToBatch(Batch& batch, const DrawCall& call, const PipelineState& state, const Matrix& world,
                    const BatchRange& range);
    // Draws the open batches in order.
    void FlushBatch();
    void DrawBatch(Batch& batch, GpuTexture& target);
    // The offset to write `bytes` at in the bound buffer. Writes go past the
    // ones before; once the buffer is full it gets new storage rather than
    // being overwritten, so no draw made waits for a later write.
    struct StreamBuffer {
        GLuint name = 0;
        size_t capacity = 0, used = 0;
    };
    static size_t StreamTake(StreamBuffer& stream, GLenum target, size_t bytes);

    std::unique_ptr<GlContext> mContext;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    std::unordered_map<uint64_t, std::unique_ptr<GlProgram>> mPrograms;
    // The sampler object is the backend's own: its parameters change only here.
    bool mSamplerApplied = false;
    std::array<uint32_t, kSamplerStateCount> mAppliedSampler{};
    GLuint mVao = 0, mSampler = 0, mPaletteUbo = 0;
    GLuint mDepth = 0;
    bool mStencil = false;
    bool mDepthAttached = false; // targets carry the depth buffer (AttachDepth)
    GLuint mDepthFbo = 0;        // the depth buffer alone, to clear it
    // Whole clears of depth and stencil kept for AttachDepth.
    std::optional<float> mPendingZ;
    std::optional<uint32_t> mPendingStencil;
    uint32_t mDepthGeneration = 0;
    uint32_t mWidth = 0, mHeight = 0;
    uint32_t mMaxTextureSize = 16384;
    GLuint mBackBufferFbo = 0, mBackBufferTexture = 0;
    GLuint mBoundFbo = 0;
    std::unique_ptr<GlScalePass> mScale; // made at the first scaled frame
    // The window framebuffer's bars, cleared for that window size and kept
    // since: every frame after was shown by a copy that keeps its pixels.
    bool mImmediate = true;
    bool mBarsCleared = false;
    Rect mBarsFor;
    struct HeldCopy {
        Rect rect; // window framebuffer pixels, lower-left origin
        int windowWidth, windowHeight;
    };
    std::optional<HeldCopy> mHeldCopy; // the last frame's, not yet shown
    std::array<Matrix, kWorldPaletteSize> mUploadedPalette{};
    bool mPaletteUploaded = false;
    std::vector<Batch> mBatches; // the open ones first; the others keep their memory
    size_t mOpenBatches = 0;
    size_t mBatchedBytes = 0;  // vertex bytes of the open batches
    std::vector<float> mSlots; // per vertex of a batch of several worlds: its draw's matrix
    mutable FvfLayouts mLayouts;
    StreamBuffer mBatchVertices, mBatchIndices;
    GLuint mBatchWorlds = 0;
    uint64_t mGlDraws = 0;
};

GpuResult GlBackend::Draw(const DrawCall& call, const PipelineState& state,
                          const std::array<Matrix, kWorldPaletteSize>& palette)
{
    if (state.values.rs(RenderState::kZEnable))
        AttachDepth();
    BatchRange range;
    if (!Batchable(call, state, &range)) {
        FlushBatch();
        return DrawNow(call, state, palette);
    }
    GpuTexture& target = *state.bindings.renderTarget->texture();
    GpuTexture* texture = state.bindings.textures[0].get();
    if (texture && texture == &target)
        texture = nullptr; // reading the target being drawn is undefined
    // A texture or target changed on the CPU since the batches began must
    // not reach the draws before the change.
    const GpuSurface& drawn = *state.bindings.renderTarget;
    const GpuSurface* open_target = mOpenBatches ? mBatches[0].state.bindings.renderTarget.get() : nullptr;
    auto sampled = [this](const GpuTexture* t) {
        for (size_t i = 0; i < mOpenBatches; ++i)
            if (mBatches[i].texture == t)
                return true;
        return false;
    };
    if (NeedsUpload(target) || (texture && NeedsUpload(*texture) && sampled(texture)) ||
        (open_target && (open_target->texture() != drawn.texture() || open_target->level() != drawn.level())) ||
        mBatchedBytes + size_t{range.count} * state.values.streamStride > kBatchBytes)
        FlushBatch();
    std::optional<PixelBox> box;
    Batch* batch = JoinableBatch(state, texture, palette[0], range, &box);
    if (!batch) {
        if (mOpenBatches == kOpenBatches)
            FlushBatch();
        if (texture && !SyncTexture(*texture))
            texture = nullptr;
        if (!BindTarget(target))
            return GpuResult::kInvalidCall;
        if (mBatches.size() == mOpenBatches)
            mBatches.emplace_back();
        batch = &mBatches[mOpenBatches++];
        batch->state = state;
        batch->texture = texture;
        batch->layout = range;
        batch->viewProj = MatrixMultiply(state.values.view, state.values.projection);
    }
    AddToBatch(*batch, call, state, palette[0], range);
    if (box && batch->boxes.size() + 1 == batch->worlds.size()) {
        batch->boxes.push_back(*box);
        batch->box.Add(*box);
    }
    // Read-backs look at this flag before they ask for the batches.
    target.level(0).gpuNewer = true;
    return GpuResult::kOk;
}

bool GlBackend::Batchable(const DrawCall& call, const PipelineState& state, BatchRange* range) const
{
    const StateValues& v = state.values;
    const StateBindings& b = state.bindings;
    if (call.type != PrimitiveType::kTriangleList || !b.stream || call.vertexCount == 0)
        return false;
    const uint32_t blend = v.rs(RenderState::kVertexBlend);
    if ((blend >= kVbf1Weights && blend <= kVbf3Weights) || blend == kVbf0Weights)
        return false; // the palette is one for all
    const std::vector<VertexElement>& layout = DrawLayout(state, mLayouts);
    for (const VertexElement& e : layout)
        if (e.usage == DeclUsage::kPositionT)
            return false;
    // The elements the draw's input reads.
    const InputSlots slots = SlotsOf(layout, v);
    const VertexElement* position = slots[kAttribPosition];
    const VertexElement* diffuse = slots[kAttribDiffuse];
    range->noDiffuse = !diffuse;
    if (diffuse && diffuse->type == DeclType::kD3dColor)
        range->diffuseAt = diffuse->offset;
    range->layoutSize = DeclarationStride(layout);
    if (position && (position->type == DeclType::kFloat2 || position->type == DeclType::kFloat3 ||
                     position->type == DeclType::kFloat4)) {
        range->positionAt = position->offset;
        range->positionFloats = position->type == DeclType::kFloat2 ? 2 : 3; // the shader reads no w
    }
    if (!call.indexed) {
        range->first = call.start;
        range->count = call.vertexCount;
        return range->count <= kBatchDrawVertices;
    }
    // The device checked the indices against both buffers.
    range->first = static_cast<uint32_t>(int64_t{call.baseVertex} + call.lowestIndex);
    range->count = call.highestIndex - call.lowestIndex + 1;
    return range->count <= kBatchDrawVertices;
}

bool GlBackend::SameBatchState(const Batch& batch, const PipelineState& state, const GpuTexture* texture)
{
    // What a draw reads of the state, but for the world matrix and where its
    // vertices come from.
    const StateValues& a = state.values;
    const StateValues& b = batch.state.values;
    const StateBindings& ab = state.bindings;
    const StateBindings& bb = batch.state.bindings;
    auto same = [](const auto& x, const auto& y) { return memcmp(&x, &y, sizeof x) == 0; };
    return texture == batch.texture && ab.declaration == bb.declaration &&
           ab.renderTarget->texture() == bb.renderTarget->texture() &&
           ab.renderTarget->level() == bb.renderTarget->level() && a.fvf == b.fvf && a.streamStride == b.streamStride &&
           same(a.render, b.render) && same(a.stage[0], b.stage[0]) && same(a.sampler[0], b.sampler[0]) &&
           same(a.view, b.view) && same(a.projection, b.projection) &&
           same(a.textureTransform[0], b.textureTransform[0]) && same(a.clipPlanes, b.clipPlanes) &&
           same(a.viewport, b.viewport) && same(a.scissor, b.scissor);
}

GlBackend::Batch* GlBackend::JoinableBatch(const PipelineState& state, const GpuTexture* texture, const Matrix& world,
                                           const BatchRange& range, std::optional<PixelBox>* box)
{
    for (size_t i = mOpenBatches; i-- > 0;) {
        Batch& batch = mBatches[i];
        if (batch.worlds.size() < kBatchDraws && SameBatchState(batch, state, texture))
            return &batch;
        // Drawn before this batch, the draw must not share a pixel with it.
        if (!*box) {
            const StateValues& v = state.values;
            const Matrix to_clip = MatrixMultiply(world, MatrixMultiply(v.view, v.projection));
            *box = BoxOf(v, to_clip, range,
                         state.bindings.stream->bytes().data() + v.streamOffset + size_t{range.first} * v.streamStride,
                         range.count);
        }
        if (Overlaps(batch, **box))
            return nullptr;
    }
    return nullptr;
}

void GlBackend::PixelBox::Add(const PixelBox& other)
{
    if (other.empty)
        return;
    if (empty) {
        *this = other;
        return;
    }
    all = all || other.all;
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

bool GlBackend::PixelBox::Overlaps(const PixelBox& other) const
{
    if (empty || other.empty)
        return false;
    if (all || other.all)
        return true;
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

GlBackend::PixelBox GlBackend::BoxOf(const StateValues& v, const Matrix& to_clip, const BatchRange& layout,
                                     const uint8_t* vertices, uint32_t count)
{
    PixelBox box;
    if (count == 0)
        return box;
    box.empty = false;
    box.all = true;
    if (layout.positionAt < 0)
        return box;
    const Matrix& m = to_clip;
    const Viewport& vp = v.viewport;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // False when the point lies behind the eye, where pixels do not bound it.
    auto add = [&](const float p[3]) {
        const Vector4 clip = Vec3Transform({p[0], p[1], p[2]}, m);
        if (!(clip.w > 1e-6f))
            return false;
        // Rows count down from the top, as the viewport's do.
        const float x = vp.x + (clip.x / clip.w + 1) * 0.5f * vp.width;
        const float y = vp.y + (1 - clip.y / clip.w) * 0.5f * vp.height;
        x0 = first ? x : std::min(x0, x);
        x1 = first ? x : std::max(x1, x);
        y0 = first ? y : std::min(y0, y);
        y1 = first ? y : std::max(y1, y);
        first = false;
        return true;
    };
    const uint8_t* at = vertices + layout.positionAt;
    const uint32_t stride = v.streamStride;
    // Loads of a size known here, not a call per vertex.
    auto position = [&](auto floats, uint32_t i, float p[3]) {
        memcpy(p, at + size_t{i} * stride, decltype(floats)::value * sizeof(float));
    };
    auto bound = [&](auto floats) {
        if (count <= 8) {
            // Few vertices: each one, which bounds their triangles more tightly.
            for (uint32_t i = 0; i < count; ++i) {
                float p[3] = {0, 0, 0};
                position(floats, i, p);
                if (!add(p))
                    return false;
            }
            return true;
        }
        // Else the corners of their bounding box; while all lie in front of
        // the eye, every point of the box does (w is linear).
        float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
        position(floats, 0, low);
        memcpy(high, low, sizeof high);
        if (layout.positionAt + sizeof(Lane) <= layout.layoutSize) {
            // Four floats at once, which every vertex holds from its position
            // on; the lanes past the position are not read.
            Lane lanes_low, lanes_high;
            memcpy(&lanes_low, at, sizeof lanes_low);
            lanes_high = lanes_low;
            for (uint32_t i = 1; i < count; ++i) {
                Lane p;
                memcpy(&p, at + size_t{i} * stride, sizeof p);
                lanes_low = p < lanes_low ? p : lanes_low; // as std::min and std::max
                lanes_high = lanes_high < p ? p : lanes_high;
            }
            for (size_t k = 0; k < decltype(floats)::value; ++k)
                low[k] = lanes_low[k], high[k] = lanes_high[k];
        } else {
            for (uint32_t i = 1; i < count; ++i) {
                float p[3] = {0, 0, 0};
                position(floats, i, p);
                low[0] = std::min(low[0], p[0]), high[0] = std::max(high[0], p[0]);
                low[1] = std::min(low[1], p[1]), high[1] = std::max(high[1], p[1]);
                low[2] = std::min(low[2], p[2]), high[2] = std::max(high[2], p[2]);
            }
        }
        for (int corner = 0; corner < 8; ++corner) {
            const float p[3] = {corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1],
                                corner & 4 ? high[2] : low[2]};
            if (!add(p))
                return false;
        }
        return true;
    };
    const bool bounded = layout.positionFloats == 2 ? bound(std::integral_constant<size_t, 2>{})
                                                    : bound(std::integral_constant<size_t, 3>{});
    if (!bounded)
        return box;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return box;
    // A pixel each way for the half-pixel shift and the fill rule.
    return {x0 - 1, y0 - 1, x1 + 1, y1 + 1, false, false};
}

bool GlBackend::Overlaps(Batch& batch, const PixelBox& box)
{
    const uint32_t stride = batch.state.values.streamStride;
    for (size_t d = batch.boxes.size(); d < batch.worlds.size(); ++d) {
        const uint32_t begin = d == 0 ? 0 : batch.drawEnds[d - 1];
        batch.boxes.push_back(BoxOf(batch.state.values, MatrixMultiply(batch.worlds[d], batch.viewProj), batch.layout,
                                    batch.vertices.data() + size_t{begin} * stride, batch.drawEnds[d] - begin));
        batch.box.Add(batch.boxes.back());
    }
    if (!box.Overlaps(batch.box))
        return false;
    for (const PixelBox& b : batch.boxes)
        if (box.Overlaps(b))
            return true;
    return false;
}

void GlBackend::AddToBatch(Batch& batch, const DrawCall& call, const PipelineState& state, const Matrix& world,
                           const BatchRange& range)
{
    const StateValues& v = state.values;
    const uint32_t stride = v.streamStride;
    const uint32_t base = batch.drawEnds.empty() ? 0 : batch.drawEnds.back();
    // The last vertex may end short of a whole stride at the buffer's end.
    const size_t at = batch.vertices.size();
    const uint8_t* from = state.bindings.stream->bytes().data() + v.streamOffset + size_t{range.first} * stride;
    batch.vertices.insert(batch.vertices.end(), from, from + size_t{range.count - 1} * stride + range.layoutSize);
    batch.vertices.resize(at + size_t{range.count} * stride);
    mBatchedBytes += size_t{range.count} * stride;
    if (batch.whiteDiffuse && !range.noDiffuse) {
        // Opaque white throughout lets the batch's program leave the colour
        // out: one attribute less to interpolate over every triangle.
        bool white = range.diffuseAt >= 0;
        const uint8_t* colour = batch.vertices.data() + at + range.diffuseAt;
        for (uint32_t i = 0; white && i < range.count; ++i, colour += stride) {
            uint32_t argb;
            memcpy(&argb, colour, sizeof argb);
            white = argb == 0xffffffffu;
        }
        batch.whiteDiffuse = white;
    }
    batch.oneWorld = batch.oneWorld && (batch.worlds.empty() || memcmp(&world, &batch.worlds[0], sizeof world) == 0);
    batch.worlds.push_back(world);
    batch.drawEnds.push_back(base + range.count);
    const size_t indices_at = batch.indices.size();
    batch.indices.resize(indices_at + call.vertexCount);
    uint32_t* out = batch.indices.data() + indices_at;
    if (!call.indexed) {
        for (uint32_t i = 0; i < call.vertexCount; ++i)
            out[i] = base + i;
        return;
    }
    const uint32_t shift = static_cast<uint32_t>(int64_t{call.baseVertex} - range.first + base);
    state.bindings.indices->CopyIndices(call.start, call.vertexCount, shift, out);
}

size_t GlBackend::StreamTake(StreamBuffer& stream, GLenum target, size_t bytes)
{
    // Whole floats and indices, and room for a 4-byte attribute's alignment.
    size_t at = (stream.used + 15) & ~size_t{15};
    if (at + bytes > stream.capacity) {
        stream.capacity = std::max({bytes, stream.capacity, size_t{1} << 20});
        glBufferData(target, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_STREAM_DRAW);
        at = 0;
    }
    stream.used = at + bytes;
    return at;
}

void GlBackend::FlushBatch()
{
    const size_t open = mOpenBatches;
    if (open == 0)
        return;
    mOpenBatches = 0;
    mBatchedBytes = 0;
    GpuTexture& target = *mBatches[0].state.bindings.renderTarget->texture();
    const bool bound = BindTarget(target);
    for (size_t i = 0; i < open; ++i) {
        Batch& batch = mBatches[i];
        if (bound)
            DrawBatch(batch, target);
        batch.state = {};
        batch.texture = nullptr;
        batch.vertices.clear();
        batch.indices.clear();
        batch.worlds.clear();
        batch.drawEnds.clear();
        batch.oneWorld = true;
        batch.whiteDiffuse = true;
        batch.boxes.clear();
        batch.box = {};
    }
}

void GlBackend::DrawBatch(Batch& batch, GpuTexture& target)
{
    const PipelineState& state = batch.state;
    glBindVertexArray(mVao);
    ApplyRenderStates(state.values);
    // Draws of one world matrix take it as the program's own, with no
    // matrix to look up per vertex.
    const size_t vertex_bytes = batch.vertices.size();
    mSlots.clear();
    if (!batch.oneWorld) {
        mSlots.resize(batch.drawEnds.back());
        for (size_t d = 0, begin = 0; d < batch.drawEnds.size(); begin = batch.drawEnds[d++])
            std::fill(mSlots.begin() + static_cast<ptrdiff_t>(begin), mSlots.begin() + batch.drawEnds[d],
                      static_cast<float>(d));
    }
    const size_t slot_bytes = mSlots.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, mBatchVertices.name);
    const size_t at = StreamTake(mBatchVertices, GL_ARRAY_BUFFER, vertex_bytes + slot_bytes);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(vertex_bytes),
                    batch.vertices.data());
    InputLayout input = ApplyInput(state, static_cast<uint32_t>(at));
    input.whiteDiffuse = input.whiteDiffuse || batch.whiteDiffuse;
    if (!batch.oneWorld) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at + vertex_bytes), static_cast<GLsizeiptr>(slot_bytes),
                        mSlots.data());
        glEnableVertexAttribArray(kAttribBatchSlot);
        glVertexAttribPointer(kAttribBatchSlot, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                              reinterpret_cast<const void*>(at + vertex_bytes));
        glBindBuffer(GL_UNIFORM_BUFFER, mBatchWorlds);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(batch.worlds.size() * sizeof(Matrix)),
                        batch.worlds.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBatchIndices.name);
    const size_t index_bytes = batch.indices.size() * sizeof(uint32_t);
    const size_t index_at = StreamTake(mBatchIndices, GL_ELEMENT_ARRAY_BUFFER, index_bytes);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(index_at), static_cast<GLsizeiptr>(index_bytes),
                    batch.indices.data());
    if (PrepareProgram(state.values, input, batch.texture, batch.oneWorld ? &batch.worlds[0] : nullptr, nullptr)) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(index_at));
        ++mGlDraws;
        target.level(0).gpuNewer = true;
    }
    if (!batch.oneWorld)
        glDisableVertexAttribArray(kAttribBatchSlot);
}

GpuResult GlBackend::DrawNow(const DrawCall& call, const PipelineState& state,
                             const std::array<Matrix, kWorldPaletteSize>& palette)
{
    const StateValues& v = state.values;
    GpuTexture& target = *state.bindings.renderTarget->texture();
    GpuTexture* texture = state.bindings.textures[0].get();
    if (texture && texture == &target)
        texture = nullptr; // reading the target being drawn is undefined
    if (texture && !SyncTexture(*texture))
        texture = nullptr;
    if (!BindTarget(target))
        return GpuResult::kInvalidCall;
    glBindVertexArray(mVao);
    ApplyRenderStates(v);

    SyncBuffer(*state.bindings.stream, GL_ARRAY_BUFFER);
    InputLayout input = ApplyInput(state, v.streamOffset);
    if (call.indexed)
        SyncBuffer(*state.bindings.indices, GL_ELEMENT_ARRAY_BUFFER);
    if (!PrepareProgram(v, input, texture, &palette[0], &palette))
        return GpuResult::kInvalidCall;

    GLenum mode = GlPrimitive(call.type);
    GLsizei count = static_cast<GLsizei>(call.vertexCount);
    if (call.indexed) {
        uint32_t size = state.bindings.indices->index_size();
        glDrawElementsBaseVertex(mode, count, size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                 reinterpret_cast<const void*>(uintptr_t{call.start} * size), call.baseVertex);
    } else {
        glDrawArrays(mode, static_cast<GLint>(call.start), count);
    }
    ++mGlDraws;
    target.level(0).gpuNewer = true;
    return GpuResult::kOk;
}

GlProgram* GlBackend::PrepareProgram(const StateValues& v, const InputLayout& input, GpuTexture* texture,
                                     const Matrix* world, const std::array<Matrix, kWorldPaletteSize>* palette)
{
    uint32_t blend = v.rs(RenderState::kVertexBlend);
    uint32_t ttf = v.tss(0, TextureStageState::kTextureTransformFlags);
    GlProgramKey key;
    key.pretransformed = input.pretransformed;
    key.blendWeights = -1;
    if (blend >= kVbf1Weights && blend <= kVbf3Weights)
        key.blendWeights = static_cast<int>(blend);
    else if (blend == kVbf0Weights)
        key.blendWeights = 0;
    key.blendIndexed = v.rs(RenderState::kIndexedVertexBlendEnable) != 0;
    key.colorIndices = input.colorIndices;
    key.whiteDiffuse = input.whiteDiffuse;
    key.batched = world == nullptr;
    for (uint32_t planes = v.rs(RenderState::kClipPlaneEnable) & ((1u << kMaxClipPlanes) - 1); planes; planes >>= 1)
        ++key.clipPlanes;
    key.texCount = static_cast<int>(std::min<uint32_t>(ttf & 0xff, 4));
    key.texProjected = (ttf & kTtfProjected) != 0;
    key.texDim = input.texDim ? input.texDim : 2;
    key.hasTexture = texture != nullptr;
    key.colorOp = static_cast<int>(v.tss(0, TextureStageState::kColorOp));
    key.colorArg1 = static_cast<int>(v.tss(0, TextureStageState::kColorArg1));
    key.colorArg2 = static_cast<int>(v.tss(0, TextureStageState::kColorArg2));
    key.alphaOp = static_cast<int>(v.tss(0, TextureStageState::kAlphaOp));
    key.alphaArg1 = static_cast<int>(v.tss(0, TextureStageState::kAlphaArg1));
    key.alphaArg2 = static_cast<int>(v.tss(0, TextureStageState::kAlphaArg2));
    key.alphaFunc = v.rs(RenderState::kAlphaTestEnable) ? static_cast<int>(v.rs(RenderState::kAlphaFunc)) : 0;
    std::string why;
    GlProgram* program = ProgramFor(key, &why);
    if (!program) {
        GpuLog("Fixed-function program failed: %s", why.c_str());
        return nullptr;
    }
    GlProgram& p = *program;

    // Transform.
    Matrix view_proj = MatrixMultiply(v.view, v.projection);
    if (world)
        p.Upload(p.world, GL_FLOAT_MAT4, world->data());
    p.Upload(p.viewProj, GL_FLOAT_MAT4, view_proj.data());
    if (key.blendWeights >= 0 && palette) {
        if (!mPaletteUploaded || memcmp(mUploadedPalette.data(), palette->data(), sizeof *palette) != 0) {
            glBindBuffer(GL_UNIFORM_BUFFER, mPaletteUbo);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof *palette, palette->data());
            mUploadedPalette = *palette;
            mPaletteUploaded = true;
        }
    }
    const float viewport[4] = {static_cast<float>(v.viewport.x), static_cast<float>(v.viewport.y),
                               static_cast<float>(v.viewport.width), static_cast<float>(v.viewport.height)};
    p.Upload(p.viewport, GL_FLOAT_VEC4, viewport);
    // Half a pixel right and down puts pixel centres at integers. GL fills
    // pixels whose centre lies on a polygon's top edge (as seen with the
    // upper-left origin) and not those on its bottom edge, the reverse of the
    // convention kept here; moving down by one sub-pixel step less than half
    // a pixel turns that round.
    constexpr float kSubPixel = 1.0f / 256;
    const float pixel_offset[2] = {1.0f / static_cast<float>(v.viewport.width),
                                   -(1.0f - 2 * kSubPixel) / static_cast<float>(v.viewport.height)};
    p.Upload(p.pixelOffset, GL_FLOAT_VEC2, pixel_offset);
    float planes[kMaxClipPlanes * 4];
    memcpy(planes, v.clipPlanes.data(), sizeof planes);
    p.Upload(p.clipPlanes, GL_FLOAT_VEC4, planes, kMaxClipPlanes);

    // Texture coordinates of stage 0.
    p.Upload(p.texMatrix, GL_FLOAT_MAT4, v.textureTransform[0].data());

    // Stage 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? NamesOf(texture->backend_data()).texture : 0);
    if (texture)
        ApplySampler(v);
    float tfactor[4];
    ArgbToFloats(v.rs(RenderState::kTextureFactor), tfactor);
    p.Upload(p.tfactor, GL_FLOAT_VEC4, tfactor);
    const float alpha_ref = static_cast<float>(v.rs(RenderState::kAlphaRef) & 0xff);
    p.Upload(p.alphaRef, GL_FLOAT, &alpha_ref);
    return program;
}

// ----------------------------------------------------------------- systems

class GlGpuSystem : public GpuSystem {
public:
    GlGpuSystem(ContextFactory factory, SDL_Window* window) : mFactory(std::move(factory)), mWindow(window) {}

    std::vector<DisplayMode> AdapterModes(Format format) override
    {
        std::vector<DisplayMode> out;
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (format == Format::kX8R8G8B8)
                out.push_back(DesktopMode());
            return out;
        }
        int display = mWindow ? std::max(SDL_GetWindowDisplayIndex(mWindow), 0) : 0;
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(display, i, &m) != 0)
                continue;
            if (FormatOfSdl(m.format) != format)
                continue;
            DisplayMode mode{static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h),
                             static_cast<uint32_t>(m.refresh_rate), format};
            if (std::find(out.begin(), out.end(), mode) == out.end())
                out.push_back(mode);
        }
        return out;
    }

    DisplayMode DesktopMode() override
    {
        SDL_DisplayMode m;
        int display = mWindow ? std::max(SDL_GetWindowDisplayIndex(mWindow), 0) : 0;
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(display, &m) == 0) {
            return {static_cast<uint32_t>(m.w), static_cast<uint32_t>(m.h), static_cast<uint32_t>(m.refresh_rate),
                    FormatOfSdl(m.format)};
        }
        return {1920, 1080, 60, Format::kX8R8G8B8};
    }

    DeviceCaps Caps() override
    {
        DeviceCaps caps;
        caps.maxTextureWidth = caps.maxTextureHeight = mMaxTextureSize;
        return caps;
    }

protected:
    std::unique_ptr<GpuBackend> MakeBackend(const PresentParameters& params, uint32_t flags, GpuResult* why) override
    {
        (void)params;
        (void)flags;
        std::string reason;
        std::unique_ptr<GlContext> context = mFactory(&reason);
        if (!context) {
            GpuLog("No OpenGL context: %s", reason.c_str());
            *why = GpuResult::kNotAvailable;
            return nullptr;
        }
        GLint max_size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        if (max_size > 0)
            mMaxTextureSize = static_cast<uint32_t>(max_size);
        return std::make_unique<GlBackend>(std::move(context));
    }

private:
    static Format FormatOfSdl(uint32_t sdl_format)
    {
        switch (SDL_BITSPERPIXEL(sdl_format)) {
        case 24:
        case 32: return Format::kX8R8G8B8;
        case 16: return Format::kR5G6B5;
        case 15: return Format::kX1R5G5B5;
        default: return Format::kUnknown;
        }
    }

    ContextFactory mFactory;
    SDL_Window* mWindow;
    uint32_t mMaxTextureSize = 8192;
};

} // namespace

std::unique_ptr<GpuSystem> CreateWindowGpuSystem(SDL_Window* window)
{
    return std::make_unique<GlGpuSystem>([window](std::string* why) { return MakeWindowGlContext(window, why); },
                                         window);
}

std::unique_ptr<GpuSystem> CreateOffscreenGpuSystem(std::string* why)
{
    std::string egl_why, sdl_why;
    if (MakeSurfacelessGlContext(&egl_why)) {
        return std::make_unique<GlGpuSystem>(MakeSurfacelessGlContext, nullptr);
    }
    if (MakeHiddenWindowGlContext(&sdl_why)) {
        return std::make_unique<GlGpuSystem>(MakeHiddenWindowGlContext, nullptr);
    }
    if (why)
        *why = "EGL: " + egl_why + "; hidden window: " + sdl_why;
    return nullptr;
}

} // namespace platform
