#include "platform/gpu/gl_scale_pass.h"

#include <string>

#include "platform/gpu/gl_shader.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/gpu_types.h"

namespace platform {

namespace {

// Two triangles, each with its corners given, which the rasteriser bins as
// one rectangle. w is 1, so the default (perspective) interpolation gives
// the same coordinates; Mesa's software renderer takes its span fast path
// (a row copy, or SSE bilinear rows) only for such coordinates, a texture
// stored as BGRA and no swizzle.
const char kVertex[] = R"(
out vec2 v_uv;
const int kCorner[6] = int[6](0, 1, 2, 2, 1, 3);
void main() {
  int c = kCorner[gl_VertexID];
  vec2 p = vec2(float(c & 1), float(c >> 1));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char kFragment[] = R"(
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = texture(u_picture, v_uv); }
)";

} // namespace

GlScalePass::~GlScalePass()
{
    if (mProgram)
        glDeleteProgram(mProgram);
    if (mVao)
        glDeleteVertexArrays(1, &mVao);
    glDeleteSamplers(2, mSamplers);
}

bool GlScalePass::Build()
{
    mTried = true;
    std::string why;
    mProgram = LinkGlProgram("#version 330 core\n", kVertex, kFragment, &why);
    if (!mProgram) {
        GpuLog("Scaling program failed: %s", why.c_str());
        return false;
    }
    glUseProgram(mProgram);
    glUniform1i(glGetUniformLocation(mProgram, "u_picture"), 0);
    glGenVertexArrays(1, &mVao);
    glGenSamplers(2, mSamplers);
    for (int i = 0; i < 2; ++i) {
        const GLint filter = i == kLinear ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(mSamplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(mSamplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(mSamplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

bool GlScalePass::Draw(GLuint texture, bool scaled, GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (!mProgram && (mTried || !Build()))
        return false;
    glUseProgram(mProgram);
    glBindVertexArray(mVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, mSamplers[scaled ? kLinear : kNearest]);
    for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_SCISSOR_TEST})
        glDisable(cap);
    for (uint32_t i = 0; i < kMaxClipPlanes; ++i)
        glDisable(GL_CLIP_DISTANCE0 + i);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(x, y, width, height);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    return true;
}

} // namespace platform
