#pragma once

// Draws a texture's level 0 stretched over a rectangle of the bound draw
// framebuffer, filtered linearly, without blending: the scaled showing of
// the back buffer between bars. A textured rectangle costs a software
// renderer less than a scaled framebuffer blit.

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
    bool Draw(GLuint texture, GLint x, GLint y, GLsizei width, GLsizei height);

private:
    bool Build();

    bool mTried = false;
    GLuint mProgram = 0, mVao = 0, mSampler = 0;
};

} // namespace platform
