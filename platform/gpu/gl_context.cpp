/*
 * Makes OpenGL 3.3 core contexts in three ways: on a caller's SDL window, on a hidden window
 * created here, or through EGL with no surface. Both window routes meet in MakeSdlContext, which
 * wraps the result in SdlContext, while the EGL route ends in SurfacelessContext. A maker that
 * succeeds leaves its context current on the calling thread; one that fails returns null, undoes
 * the window or context it had made, and writes the reason to *why if that is non-null.
 */
#include "platform/gpu/gl_context.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <atomic>

#include "platform/window/sdl_lifetime.h"

namespace platform {

namespace {

// SDL keeps these as global settings and reads them in SDL_GL_CreateContext, so they have to be
// set before that call.
void SetCoreAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth lives in our own framebuffers.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// GLX's copy of a part of the back buffer to the window
// (GLX_MESA_copy_sub_buffer), reached through SDL so that no X11 header is
// needed: the display and drawable stay opaque.
struct GlxCopy {
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using Extensions = const char* (*)(void* display, int screen);
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    // Only on SDL's X11 driver, whose OpenGL contexts are GLX ones unless
    // EGL is forced.
    static GlxCopy Find()
    {
        // All three pointers start null, so each early return below reports the copy as
        // unavailable.
        GlxCopy glx;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || SDL_strcmp(driver, "x11") != 0 || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
            return glx;
        auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
        auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        // glXGetCurrentDisplay returns null while no GLX context is current, so Find has to run
        // after the context is made current.
        if (!display || !extensions || !display())
            return glx;
        const char* names = extensions(display(), 0);
        if (!names || !SDL_strstr(names, "GLX_MESA_copy_sub_buffer"))
            return glx;
        glx.display = display;
        glx.drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        glx.copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        // SdlContext tests only display, so clearing that one pointer disables the whole feature
        // when either of the others is absent.
        if (!glx.drawable || !glx.copy)
            glx.display = nullptr;
        return glx;
    }

    CurrentDisplay display = nullptr;
    CurrentDrawable drawable = nullptr;
    CopySubBuffer copy = nullptr;
};

// Owns the GL context in every case, but the window and a reference on SDL's video subsystem only
// when mOwnsWindow is set. The event watch holds a raw pointer to the object, so it is registered
// only if the GLX copy was found and is removed in the destructor.
class SdlContext : public GlContext {
public:
    SdlContext(SDL_Window* window, SDL_GLContext context, bool owns_window)
        : mWindow(window), mContext(context), mOwnsWindow(owns_window), mGlx(GlxCopy::Find())
    {
        if (mGlx.display)
            SDL_AddEventWatch(&SdlContext::WatchExposure, this);
    }
    ~SdlContext() override
    {
        // The watch goes first, since its callback reads mWindow and writes mExposed. Both
        // arguments must match those given to SDL_AddEventWatch.
        if (mGlx.display)
            SDL_DelEventWatch(&SdlContext::WatchExposure, this);
        SDL_GL_MakeCurrent(mWindow, nullptr);
        SDL_GL_DeleteContext(mContext);
        if (mOwnsWindow) {
            SDL_DestroyWindow(mWindow);
            // Balances the SDL_InitSubSystem in MakeHiddenWindowGlContext; SDL counts these calls,
            // so other users of video are unaffected.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    bool has_window() const override { return true; }
    void Swap() override { SDL_GL_SwapWindow(mWindow); }
    // The rectangle is in pixels with its origin at the lower left, as the GLX extension defines
    // it. Does nothing when CanShowKeepingBackBuffer is false.
    void ShowKeepingBackBuffer(int x, int y, int width, int height) override
    {
        if (!mGlx.display)
            return;
        // What an exposure uncovered was lost on the server's side, and
        // only the back buffer still holds it.
        if (mExposed.exchange(false)) {
            // Widens the request to the whole drawable: after an exposure, 10, 10, 20, 20 on an
            // 800 by 600 drawable becomes 0, 0, 800, 600. The flag was cleared before the copy, so
            // an exposure arriving meanwhile is kept for the next call.
            x = y = 0;
            SDL_GL_GetDrawableSize(mWindow, &width, &height);
        }
        mGlx.copy(mGlx.display(), mGlx.drawable(), x, y, width, height);
    }
    bool CanShowKeepingBackBuffer() const override { return mGlx.display != nullptr; }
    void DrawableSize(int* width, int* height) override { SDL_GL_GetDrawableSize(mWindow, width, height); }
    void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }

private:
    // Called on the thread that pumps the events.
    static int SDLCALL WatchExposure(void* self, SDL_Event* event)
    {
        // Only sets a flag, because the GL context may be current on another thread than this one.
        auto* context = static_cast<SdlContext*>(self);
        if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(context->mWindow)) {
            const Uint8 what = event->window.event;
            if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN || what == SDL_WINDOWEVENT_RESTORED ||
                what == SDL_WINDOWEVENT_SIZE_CHANGED)
                context->mExposed = true;
        }
        // SDL ignores the result of an event watch; the event stays in the queue either way.
        return 1;
    }

    SDL_Window* mWindow;
    SDL_GLContext mContext;
    bool mOwnsWindow;
    GlxCopy mGlx;
    // Starts true so that the first copy shows the full drawable. Atomic because the event thread
    // sets it while the drawing thread clears it.
    std::atomic<bool> mExposed{true};
};

// Takes over the window only on success. On failure it stays with the caller, even when
// owns_window is true.
std::unique_ptr<GlContext> MakeSdlContext(SDL_Window* window, bool owns_window, std::string* why)
{
    SetCoreAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (why)
            *why = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        if (why)
            *why = std::string("SDL_GL_MakeCurrent: ") + SDL_GetError();
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    PinLoadedGlDriver();
    return std::make_unique<SdlContext>(window, context, owns_window);
}

// With no surface there is no default framebuffer to draw to, so the size is reported as 0 by 0
// and rendering has to go to framebuffer objects.
class SurfacelessContext : public GlContext {
public:
    SurfacelessContext(EGLDisplay display, EGLContext context) : mDisplay(display), mContext(context) {}
    ~SurfacelessContext() override
    {
        // EGL defers destroying a context that is still current, so it is released first.
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(mDisplay, mContext);
        // The display stays initialised: other contexts of the process share it.
    }
    bool has_window() const override { return false; }
    void DrawableSize(int* width, int* height) override { *width = *height = 0; }

private:
    EGLDisplay mDisplay;
    EGLContext mContext;
};

} // namespace

// The window is borrowed and must outlive the returned context, whose destructor still passes it
// to SDL.
std::unique_ptr<GlContext> MakeWindowGlContext(SDL_Window* window, std::string* why)
{
    if (!window) {
        if (why)
            *why = "no window";
        return nullptr;
    }
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        if (why)
            *why = "the window was not made with SDL_WINDOW_OPENGL";
        return nullptr;
    }
    return MakeSdlContext(window, false, why);
}

std::unique_ptr<GlContext> MakeHiddenWindowGlContext(std::string* why)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why)
            *why = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        if (why)
            *why = std::string("SDL_CreateWindow: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GlContext> context = MakeSdlContext(window, true, why);
    if (!context) {
        // The same cleanup that ~SdlContext does on success, needed here because no SdlContext
        // exists to do it.
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return context;
}

std::unique_ptr<GlContext> MakeSurfacelessGlContext(std::string* why)
{
    auto fail = [&](const char* what) -> std::unique_ptr<GlContext> {
        if (why)
            *why = what;
        return nullptr;
    };
    // Passing EGL_NO_DISPLAY asks for client extensions, which can be read before any display is
    // opened.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        return fail("EGL has no surfaceless platform");
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        return fail("eglInitialize failed on the surfaceless platform");
    }
    // Both are needed below: one to make the context current with EGL_NO_SURFACE, the other to
    // create it with EGL_NO_CONFIG_KHR.
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") ||
        !epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) {
        return fail("EGL lacks surfaceless or configless contexts");
    }
    // EGL's default API is OpenGL ES, so without this eglCreateContext would not make a desktop GL
    // context. The binding is per thread.
    if (!eglBindAPI(EGL_OPENGL_API))
        return fail("eglBindAPI(OpenGL) failed");
    // Name and value pairs closed by EGL_NONE: major 3, minor 3, core profile.
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return fail("eglCreateContext (3.3 core) failed");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        return fail("eglMakeCurrent without a surface failed");
    }
    return std::make_unique<SurfacelessContext>(display, context);
}

} // namespace platform
