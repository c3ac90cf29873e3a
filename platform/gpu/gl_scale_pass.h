#pragma once

// Draws a texture's level 0 over a rectangle of the bound draw framebuffer,
// without blending: the showing of the back buffer, 1:1 or scaled between
// bars (filtered linearly). A textured rectangle costs a software renderer
// less than a framebuffer blit, which gets none of its fast paths.

#include <epoxy/gl.h>

namespace platform {

class GlScalePass {
public:
    GlScalePass() = default;
    ~GlScalePass(); // with the context current
    GlScalePass(const GlScalePass&) = delete;
    GlScalePass& operator=(const GlScalePass&) = delete;

    // Row 0 of the texture lands on the rectangle's top under the
    // upper-left clip origin; x and y are the rectangle's lower-left corner
    // in framebuffer pixels, as glViewport takes them. Leaves the program,
    // the vertex array, stage 0's texture and sampler, the viewport and the
    // fixed switches it needs (blend, depth, stencil, cull, scissor, clip
    // distances off up to the device's planes; all colours written) changed. False (nothing drawn)
    // when its program could not be built.
    // `scaled` filters linearly; a 1:1 copy samples the nearest texel.
    bool Draw(GLuint texture, bool scaled, GLint x, GLint y, GLsizei width, GLsizei height);

private:
    bool Build();

    bool mTried = false;
    enum { kNearest, kLinear };
    GLuint mProgram = 0, mVao = 0, mSamplers[2] = {};
};

} // namespace platform
